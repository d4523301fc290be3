/*
 * Checks that a folder held open confines what is done through it. One test tries relative paths
 * in three ways and compares the error codes. The other two open a folder, then move it away and
 * put a link to an outside folder in its place. Whatever is done through the open folder must then
 * land in the moved one, while the file outside keeps its content.
 */
#include "platform/open_folder.h"

#include "platform/pending_file.h"
#include "support/testing.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

struct OpenFolderTest : testing::Test {
  OpenFolderTest() {
    make_file(folder / "root/trip/a.jpg", "photo");
    make_file(folder / "elsewhere/a.jpg", "a stranger's");
    // This link leads out of the root and the next one stays within it. Both must be refused, so a
    // check that the target lies beneath the root would not be enough.
    fs::create_directory_symlink(folder / "elsewhere", folder / "root/link");
    fs::create_directory_symlink(folder / "root/trip", folder / "root/alias");
    make_file(folder / "root/file", "not a folder");
  }

  const TemporaryFolder folder;
};

TEST_F(OpenFolderTest, ReachesOnlyFoldersBeneathItThroughNoLink) {
  const OpenFolder root = OpenFolder::open(folder / "root");
  const struct {
    const char* rel_path;
    // The errno that is expected, or 0 where the folder can be reached.
    int error;
  } cases[] = {{"trip", 0},         {"trip/.", 0},           {"", 0},
               {"link", ELOOP},     {"alias", ELOOP},        {"link/", ELOOP},
               {"link/new", ELOOP}, {"../elsewhere", EXDEV}, {"trip/../..", EXDEV},
               {"/tmp", EXDEV},     {"file", ENOTDIR},       {"gone", ENOENT}};
  enum Way { resolved, walked, created };
  for (const auto& [rel_path, error] : cases) {
    // The creating way has to come last: for "gone" it makes the folder, and the two ways before
    // it must still find it missing.
    for (const Way way : {resolved, walked, created}) {
      SCOPED_TRACE(fmt::format("{} {}", rel_path, static_cast<int>(way)));
      const auto reach = [&] {
        if (way == created) return root.reach_creating(rel_path);
        return way == walked ? root.walk(rel_path) : root.reach(rel_path);
      };
      // Only what is missing beneath it, and not behind a link, is made.
      if (error == 0 || (way == created && error == ENOENT)) {
        // The folder itself keeps its own path, not one with a separator at the end.
        EXPECT_EQ(reach().path(), *rel_path == '\0' ? folder / "root" : folder / "root" / rel_path);
        continue;
      }
      try {
        reach();
        ADD_FAILURE() << "reached";
      } catch (const SystemFailure& failure) {
        EXPECT_EQ(failure.code(), error);
      }
    }
  }
  // The folder to open may not be a link itself, even to a folder in the same root.
  EXPECT_THROW(OpenFolder::open(folder / "root/alias"), SystemFailure);
  EXPECT_THAT(files_below(folder / "elsewhere"), ElementsAre("a.jpg"));
  // Creating "link/new" must fail before anything is made on the far side of the link.
  EXPECT_FALSE(path_exists(folder / "elsewhere/new"));
}

TEST_F(OpenFolderTest, ActsInTheFolderItHoldsWhereverItsPathLeadsSince) {
  const OpenFolder trip = OpenFolder::open(folder / "root/trip");
  ASSERT_EQ(trip.status("a.jpg")->kind, FileKind::regular);
  EXPECT_EQ(trip.status("gone"), std::nullopt);
  // Another program swaps the folder for a link to a copy outside.
  fs::rename(folder / "root/trip", folder / "root/moved");
  fs::create_directory_symlink(folder / "elsewhere", folder / "root/trip");

  // The name is taken by the file itself, which counts as taken too, so the answer is false and
  // not an exception.
  EXPECT_FALSE(trip.rename_no_replace("a.jpg", "a.jpg"));
  EXPECT_TRUE(trip.rename_no_replace("a.jpg", "b.jpg"));
  EXPECT_THAT(trip.names(), ElementsAre("b.jpg"));
  EXPECT_EQ(read_file(folder / "root/moved/b.jpg"), "photo");
  trip.remove("b.jpg");
  EXPECT_THAT(files_below(folder / "root/moved"), IsEmpty());
  EXPECT_EQ(read_file(folder / "elsewhere/a.jpg"), "a stranger's");
  // The dot opens a directory, which is no regular file.
  EXPECT_THROW(trip.open_regular_file("."), SystemFailure);
}

TEST_F(OpenFolderTest, WritesAndDatesFilesInTheFolderItHolds) {
  const OpenFolder trip = OpenFolder::open(folder / "root/trip");
  PendingFile replacing(trip, "a.jpg");
  PendingFile added(trip, "b.jpg");
  // Held in an optional so that the test can destroy it uncommitted while the folder is still
  // open. No c.jpg may remain after that.
  std::optional<PendingFile> dropped(std::in_place, trip, "c.jpg");
  fs::rename(folder / "root/trip", folder / "root/moved");
  fs::create_directory_symlink(folder / "elsewhere", folder / "root/trip");

  replacing.write("edited");
  replacing.commit_replacing();
  // A tool writes by name, and reaches the folder held open.
  make_file(added.path(), "new");
  // The commit above has just put an a.jpg there. A refused name leaves the pending file usable,
  // so the next line can commit it under another.
  EXPECT_FALSE(added.commit_as_new("a.jpg"));
  EXPECT_TRUE(added.commit_as_new("b.jpg"));
  dropped.reset();
  // 5479 days before 1970, the start of 1955: times before the epoch have to survive as negative
  // seconds.
  trip.set_modified_time("b.jpg", FileTime{.seconds = -473'385'600, .nanoseconds = 0});
  EXPECT_THROW(trip.create_file("a.jpg", 0600), SystemFailure);

  EXPECT_THAT(files_below(folder / "root/moved"), ElementsAre("a.jpg", "b.jpg"));
  EXPECT_EQ(read_file(folder / "root/moved/a.jpg"), "edited");
  EXPECT_EQ(read_file(folder / "root/moved/b.jpg"), "new");
  EXPECT_EQ(file_status(folder / "root/moved/b.jpg").modified.seconds, -473'385'600);
  EXPECT_THAT(files_below(folder / "elsewhere"), ElementsAre("a.jpg"));
  EXPECT_EQ(read_file(folder / "elsewhere/a.jpg"), "a stranger's");
}

}  // namespace
}  // namespace grove
