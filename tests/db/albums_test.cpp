/*
 * Checks how albums are stored, counted, nested and taken apart, directly on the database of a
 * small library. The fixture builds a chain of two folders with a plain album at its end, and the
 * tests add members, rules or bad requests to it. Most results are read back through one listing,
 * which shows nesting, trimmed names and counts together.
 */
#include "db/albums.h"

#include "support/small_library.h"

namespace grove {
namespace {

constexpr const char* kNotAFolder = "Alben können nur in einer Album-Mappe abgelegt werden.";

struct Albums : SmallLibrary {
  static constexpr AlbumId kNoSuchAlbum{999};

  // The chain is outer, inner, plain. Members are initialised in the order of their declaration,
  // so a parent must stay above its child.
  const AlbumId outer = insert_album(db, {.name = "b", .is_folder = true}).id;
  const AlbumId inner = insert_album(db, {.name = "A", .parent_id = outer, .is_folder = true}).id;
  const AlbumId plain = insert_album(db, {.name = " Z ", .parent_id = inner}).id;

  // A leading slash marks an album that has a parent, at whatever depth.
  std::vector<std::string> listed() {
    std::vector<std::string> lines;
    for (const Album& each : list_albums(db))
      lines.push_back(fmt::format("{}{}: {}", each.parent_id ? "/" : "", each.name, each.asset_count));
    return lines;
  }
};

TEST_F(Albums, EachKindIsCountedInItsOwnWay) {
  alter(one, "rating = 4");
  alter(three, "rating = 5, is_archived = 1");
  insert_album(db, {.name = "zz", .is_smart = true, .smart_rules = SmartAlbumRules{.min_rating = 3}});
  insert_album_assets(db, plain, AssetIds{one, two, three});
  insert_album_assets(db, outer, AssetIds{one});
  // The plain album has three members but counts 2, as the third is archived. The smart one asks
  // for a rating of 3 and counts 1: the archived asset has 5 but stays out. A folder shows 0 even
  // after an asset was added to it.
  EXPECT_THAT(listed(), ElementsAre("/A: 0", "b: 0", "zz: 1", "/Z: 2"));

  // A missing asset leaves both counts, 2 becoming 1 and 1 becoming 0.
  alter(one, "is_missing = 1");
  EXPECT_THAT(listed(), ElementsAre("/A: 0", "b: 0", "zz: 0", "/Z: 1"));
}

TEST_F(Albums, OnlyASmartAlbumHasRules) {
  // Asked to be both, an album becomes a folder and the smart part is dropped.
  const Album both = insert_album(db, {.name = "x", .is_folder = true, .is_smart = true});
  EXPECT_FALSE(both.is_smart || both.smart_rules);

  // Without rules it gets the empty ones, which match all three assets.
  const Album everything = insert_album(db, {.name = "x", .is_smart = true});
  EXPECT_EQ(to_json(everything.smart_rules), to_json(SmartAlbumRules()));
  EXPECT_EQ(everything.asset_count, 3);

  // Rules that cannot be parsed are left out, but the album still loads.
  db.execute("UPDATE albums SET smart_rules_json = '{' WHERE is_smart");
  EXPECT_FALSE(load_album_with_count(db, everything.id).value().smart_rules);
}

TEST_F(Albums, BadNamesParentsAndCyclesChangeNothing) {
  // A wide space counts as blank too. Moving the plain album into itself gets its own message,
  // although it is no folder either, and the last case would put a folder below its own child.
  const std::pair<std::function<void()>, std::string> refusals[] = {
      {[&] { insert_album(db, {.name = " \u3000"}); }, "Albumname darf nicht leer sein."},
      {[&] { insert_album(db, {.name = "x", .parent_id = plain}); }, kNotAFolder},
      {[&] { update_album_name(db, plain, ""); }, "Albumname darf nicht leer sein."},
      {[&] { update_album_name(db, kNoSuchAlbum, "x"); }, "Album nicht gefunden"},
      {[&] { move_album(db, kNoSuchAlbum, std::nullopt); }, "Album nicht gefunden"},
      {[&] { move_album(db, plain, kNoSuchAlbum); }, kNotAFolder},
      {[&] { move_album(db, plain, plain); }, "Eine Mappe kann nicht ihr eigenes Unterelement sein."},
      {[&] { move_album(db, outer, inner); }, "Zyklische Mappen-Hierarchie nicht erlaubt."},
  };
  for (const auto& [change, message] : refusals) EXPECT_EQ(failure_of(change), message);
  EXPECT_THAT(listed(), ElementsAre("/A: 0", "b: 0", "/Z: 0"));
}

TEST_F(Albums, MembersSurviveRenamingMovingAndTheLossOfTheFolder) {
  // The repeated id counts once and the unknown one not at all, so the next call adds only two.
  EXPECT_EQ(insert_album_assets(db, plain, AssetIds{one, one, kUnknown}), 1);
  EXPECT_EQ(insert_album_assets(db, plain, AssetIds{one, two, three}), 2);
  EXPECT_EQ(insert_album_assets(db, kNoSuchAlbum, AssetIds{one}), 0);
  remove_album_assets(db, plain, AssetIds{three, kUnknown});
  remove_album_assets(db, inner, AssetIds{two});

  EXPECT_EQ(update_album_name(db, plain, " Rom ").name, "Rom");
  EXPECT_EQ(move_album(db, plain, outer).parent_id, outer);
  // The folder's children move to the top level, which takes away their slash. The album keeps the
  // two members left after the removal above.
  delete_album(db, outer);

  EXPECT_THAT(listed(), ElementsAre("A: 0", "Rom: 2"));
}

}  // namespace
}  // namespace grove
