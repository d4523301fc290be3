/*
 * Checks how find_duplicate_groups forms, ranks and limits groups of equal files and of photos
 * taken in quick succession. The fixture seeds rows with chosen hashes, sizes and times, a test
 * then alters some with plain SQL, and find flattens each group to one line of text to compare.
 * The keys of bursts contain asset ids, so those texts depend on the order of seeding.
 */
#include "db/duplicates.h"

#include <algorithm>

#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

struct Duplicates : testing::Test, TestCatalog {
  const RootId root = seed_root(db, folder / "photos");

  /// Each group as "<key> <size>: <paths>", with a star after a member that holds the user's work.
  std::vector<std::string> find(std::string_view kind, std::int64_t limit = kDefaultDuplicateGroups) {
    std::vector<std::string> lines;
    for (const DuplicateGroup& group : find_duplicate_groups(db, kind, limit)) {
      std::string& line = lines.emplace_back(fmt::format("{} {}:", group.group_key, group.file_size));
      for (const Asset& item : group.items)
        line += " " + item.rel_path + (std::ranges::count(group.organised_ids, item.id) != 0 ? "*" : "");
    }
    return lines;
  }

  // Copy 0 is taken at 100 and each further one a second earlier, so the oldest first reads as
  // two1 two0.
  void add_copies(const std::string& hash, std::int64_t size, int count) {
    for (int copy = 0; copy < count; ++copy)
      seed_asset(db, root, fmt::format("{}{}", hash, copy), {.taken_at = 100 - copy, .hash = hash, .file_size = size});
  }

  void add_shots(const std::string& rel_dir, const std::vector<Epoch>& times, std::int64_t size = 1) {
    for (const Epoch time : times)
      seed_asset(db, root, fmt::format("{}/{}", rel_dir, time), {.taken_at = time, .file_size = size});
  }
};

TEST_F(Duplicates, ExactGroupsComeByTheRoomTheyTakeUp) {
  add_copies("two", 40, 2);
  add_copies("three", 30, 3);
  // Neither an empty hash nor a size of 0 forms a group. The pair "lost" keeps only one present
  // member, and "longer" shares the hash of "two" but not its size.
  add_copies("", 500, 2);
  add_copies("empty", 0, 2);
  add_copies("lost", 500, 2);
  seed_asset(db, root, "longer", {.hash = "two", .file_size = 41});
  db.execute("UPDATE assets SET is_missing = 1 WHERE rel_path = 'lost0'");

  // Three files of 30 come before two of 40, as 90 is more than 80.
  EXPECT_THAT(find("exact"), ElementsAre("exact-three-30 30: three2 three1 three0", "exact-two-40 40: two1 two0"));
  // An empty kind still finds exact groups, and a limit of -5 still lets one through.
  EXPECT_THAT(find("", -5), ElementsAre(StartsWith("exact-three")));
}

TEST_F(Duplicates, BurstsAreChainsOfTimedPhotosInOneFolder) {
  // A gap of 3 seconds continues a chain and one of 4 ends it: 10, 13 and 16 belong together,
  // while 20 starts anew.
  add_shots("a", {10, 13, 16, 20, 21});
  add_shots("b", {22});
  add_shots("large", {1, 2}, 50);
  // A time of 0 counts as undated, which leaves the photo of second 1 alone.
  add_shots("undated", {0, 1});
  add_shots("scans", {-141, -140});
  add_shots("named", {5, 6});
  add_shots("bridged", {1, 3, 5});
  db.execute("UPDATE assets SET date_source = 'filename' WHERE rel_dir = 'named'");
  // Without the video, the photos at 1 and 5 lie 4 seconds apart.
  db.execute("UPDATE assets SET media_type = 'video' WHERE rel_path = 'bridged/3'");

  // The key holds the place in the list and the id of the first member: a/20 is the fourth asset
  // seeded.
  EXPECT_THAT(find("burst"), ElementsAre("burst-0-1 3: a/10 a/13 a/16", "burst-1-7 100: large/1 large/2",
                                         "burst-2-4 2: a/20 a/21", "burst-3-11 2: scans/-141 scans/-140"));
  EXPECT_EQ(find("burst", 2).size(), 2);
}

TEST_F(Duplicates, AFileIsNeverItsOwnCopy) {
  for (const char* name : {"in/alone", "in/copied", "copy"}) make_file(folder / "photos" / name);
  // Through the link each file in the folder is reachable under two roots, so two rows stand for
  // one file.
  std::filesystem::create_directory_symlink(folder / "photos/in", folder / "link");
  const RootId linked = seed_root(db, folder / "link", {.read_only = true});
  for (const auto& [owner, prefix] : {std::pair(root, std::string("in/")), std::pair(linked, std::string())}) {
    seed_asset(db, owner, prefix + "alone", {.taken_at = 1, .hash = "alone", .file_size = 900});
    seed_asset(db, owner, prefix + "copied", {.taken_at = 2, .hash = "copied", .file_size = 10});
  }
  seed_asset(db, root, "copy", {.taken_at = 9, .hash = "copied", .file_size = 10});
  add_copies("z", 12, 2);

  // Were the linked rows counted twice, "alone" would lead the list, and "copied" would take 30
  // against the 24 of z.
  EXPECT_THAT(find("exact"), ElementsAre("exact-z-12 12: z1 z0", "exact-copied-10 10: copied copy"));
  EXPECT_THAT(find("exact", 1), ElementsAre("exact-z-12 12: z1 z0"));
  EXPECT_THAT(find("burst"), ElementsAre("burst-0-1 910: in/alone in/copied", HasSubstr("z1 z0")));
}

TEST_F(Duplicates, TellsWhichCopiesHoldTheUsersWork) {
  for (const char* kind :
       {"rated", "tagged", "album", "named", "unnamed", "archived", "favorite", "labelled", "flagged"})
    add_copies(kind, 1, 2);
  // The ids 1 to 3 hold because these tables start empty. IS NOT keeps the NULL person, which <>
  // would drop, so the unnamed copies also have a face that belongs to nobody.
  db.execute_batch(R"(
    UPDATE assets SET rating = 3 WHERE rel_path = 'rated0';
    UPDATE assets SET is_archived = 1 WHERE rel_path = 'archived1';
    UPDATE assets SET is_favorite = 1 WHERE rel_path = 'favorite0';
    UPDATE assets SET color_label = 'red' WHERE rel_path = 'labelled0';
    UPDATE assets SET pick_flag = 'reject' WHERE rel_path = 'flagged1';
    INSERT INTO tags (name, full_path) VALUES ('Trip', 'Trip');
    INSERT INTO asset_tags SELECT id, 1 FROM assets WHERE rel_path = 'tagged0';
    INSERT INTO albums (name, created_at) VALUES ('Summer', 0);
    INSERT INTO album_assets SELECT 1, id FROM assets WHERE rel_path = 'album1';
    INSERT INTO persons (name) VALUES ('Ada'), (NULL), (' ');
    INSERT INTO face_detections (asset_id, person_id, bbox_json)
      SELECT id, person, '[]' FROM assets, (SELECT 1 AS person UNION SELECT 2 UNION SELECT 3 UNION SELECT NULL)
      WHERE rel_path = 'named0' OR (rel_path LIKE 'unnamed%' AND person IS NOT 1))");

  // A reject flag and faces without a name earn no star.
  EXPECT_THAT(find("exact"),
              UnorderedElementsAre("exact-rated-1 1: rated1 rated0*", "exact-tagged-1 1: tagged1 tagged0*",
                                   "exact-album-1 1: album1* album0", "exact-named-1 1: named1 named0*",
                                   "exact-unnamed-1 1: unnamed1 unnamed0", "exact-archived-1 1: archived1* archived0",
                                   "exact-favorite-1 1: favorite1 favorite0*",
                                   "exact-labelled-1 1: labelled1 labelled0*", "exact-flagged-1 1: flagged1 flagged0"));
}

}  // namespace
}  // namespace grove
