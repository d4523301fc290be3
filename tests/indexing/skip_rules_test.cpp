/*
 * Checks paths relative to a root against the built-in names, the program's data folder and the
 * user's patterns.
 */
#include "indexing/skip_rules.h"

#include "support/testing.h"

namespace grove {
namespace {

TEST(SkipRules, LeaveOutSystemFoldersOurOwnFilesAndTheUsersPatterns) {
  const TemporaryFolder folder;
  // The root's own path contains a pattern and a hidden folder. Only what lies below it may count,
  // or everything would be skipped.
  const Path root = folder / "old_tmp/.git";
  // Makes "share/Trash" the user's trash, while a plain "Trash" folder stays an ordinary one.
  const ScopedVariable home_data("XDG_DATA_HOME", root / "share");
  const SkipRules rules(root, {"TMP_", "ÄRGER", "", "a/b"}, root / "own/data");

  for (const char* path : {"$RECYCLE.BIN/a.jpg", "x/@eaDir/y/a.jpg", ".Trash/a.jpg", ".Trash-1000/files/a.jpg",
                           "lost+found/a.jpg", "share/Trash/files/a.jpg", "own/data", "own/data/cache/1.jpg",
                           "a.jpg.tmp.12.3", "old_tmp_files/a.jpg", "x/Tmp_1.jpg", "viel ärger.jpg"})
    EXPECT_TRUE(rules.skips_path(path)) << path;
  for (const char* path : {"a/b.jpg", "Trash/a.jpg", ".Trash-talk/a.jpg", "own/database/a.jpg", ".gitter/a.jpg"})
    EXPECT_FALSE(rules.skips_path(path)) << path;

  // Thumbnails of thumbnails would never end.
  EXPECT_TRUE(SkipRules(root / "own/data/cache", {}, root / "own/data").skips_entry("1.jpg"));
}

}  // namespace
}  // namespace grove
