/*
 * Checks the archive's folders and the filing of assets into them, on the database of a small
 * library. Two nested folders are the start of each test. Being archived and lying in a folder are
 * two separate columns, and the tests follow how a change to one affects the other.
 */
#include "db/archive.h"

#include "support/small_library.h"

namespace grove {
namespace {

struct Archive : SmallLibrary {
  static constexpr ArchiveFolderId kNoSuchFolder{999};

  const ArchiveFolderId outer = insert_archive_folder(db, " b ", std::nullopt).id;
  const ArchiveFolderId inner = insert_archive_folder(db, "C", outer).id;

  std::vector<std::string> listed() {
    std::vector<std::string> lines;
    for (const ArchiveFolder& each : list_archive_folders(db))
      lines.push_back(fmt::format("{}{}: {}", each.parent_id ? "/" : "", each.name, each.asset_count));
    return lines;
  }
};

TEST_F(Archive, FilingArchivesAndAFolderCountsOnlyItsOwnPresentAssets) {
  alter(three, "is_missing = 1");

  // Filing also archives. A missing asset is filed and counted in the answer, an unknown id is
  // passed over.
  EXPECT_EQ(assign_archive_folder_tx(db, AssetIds{one, three, kUnknown}, inner), 2);
  // A folder that does not exist files nothing and answers 0, where inserting or moving below it
  // fails on the foreign key.
  EXPECT_EQ(assign_archive_folder_tx(db, AssetIds{two}, kNoSuchFolder), 0);
  // The answer counts the ids as given, so one asset named twice gives 2.
  EXPECT_EQ(set_archived_tx(db, AssetIds{one, one}, true), 2);

  // The inner folder holds two assets but shows 1, as one is missing. The outer one does not add
  // its child's.
  EXPECT_THAT(listed(), ElementsAre("b: 0", "/C: 1"));
  EXPECT_EQ(stored(two, "is_archived"), "0");
}

TEST_F(Archive, ThreeWaysOutOfAFolder) {
  assign_archive_folder_tx(db, AssetIds{one, two, three}, outer);

  // Leaving the archive also clears the folder, while filing into no folder keeps the asset
  // archived.
  set_archived_tx(db, AssetIds{one}, false);
  assign_archive_folder_tx(db, AssetIds{two}, std::nullopt);
  EXPECT_EQ(stored(one, "archive_folder_id"), "NULL");
  EXPECT_THAT(listed(), ElementsAre("b: 1", "/C: 0"));

  // Deleting a folder moves its child to the top and leaves its asset archived.
  delete_archive_folder(db, outer);
  EXPECT_THAT(listed(), ElementsAre("C: 0"));
  EXPECT_THAT(db.query_values<AssetId>("SELECT id FROM assets WHERE is_archived"), ElementsAre(two, three));
}

TEST_F(Archive, BadNamesParentsAndCyclesAreRefused) {
  EXPECT_EQ(failure_of([&] { insert_archive_folder(db, " \t", outer); }), "Ordnername darf nicht leer sein.");
  EXPECT_THAT(failure_of([&] { insert_archive_folder(db, "x", kNoSuchFolder); }), HasSubstr("FOREIGN KEY"));
  EXPECT_THAT(failure_of([&] { move_archive_folder(db, outer, kNoSuchFolder); }), HasSubstr("FOREIGN KEY"));
  EXPECT_EQ(failure_of([&] { move_archive_folder(db, outer, outer); }),
            "Ein Ordner kann nicht sein eigener Unterordner sein.");

  ArchiveFolderId deepest = inner;
  // Each round asks for a cycle one level deeper, so a check that gave up after some levels would
  // fail here.
  for (int depth = 0; depth < 70; ++depth) {
    EXPECT_EQ(failure_of([&] { move_archive_folder(db, outer, deepest); }), "Zyklische Ordnerstruktur nicht erlaubt.");
    deepest = insert_archive_folder(db, "x", deepest).id;
  }

  // Once the inner folder stands at the top, the outer one may go below it.
  move_archive_folder(db, inner, std::nullopt);
  move_archive_folder(db, outer, inner);
  // The 70 folders made above are listed too.
  EXPECT_THAT(listed(), testing::IsSupersetOf({"/b: 0", "C: 0"}));
}

}  // namespace
}  // namespace grove
