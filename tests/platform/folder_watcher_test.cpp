/*
 * Checks that a FolderWatcher reports what happens below a folder, including folders moved in,
 * renamed or exchanged for links, and that it ends with the folder. The watcher calls its listener
 * on its own thread; the fixture turns each change into a line of a guarded log. A test changes
 * files, makes one last file and waits for its line, after which the lines of earlier changes are
 * there too. Through on_step a test can hold the watcher's thread at a chosen line.
 */
#include "platform/folder_watcher.h"

#include <sys/mount.h>

#include <fstream>
#include <latch>

#include "base/guarded.h"
#include "base/text.h"
#include "support/own_mounts.h"
#include "support/swapping_process.h"
#include "support/testing.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

// Members are destroyed in reverse order, so watcher, declared last, goes before the log and
// on_step that its thread uses.
struct FolderWatcherTest : testing::Test {
  TemporaryFolder folder;
  const Path top = make_file(folder / "top/old/a").parent_path().parent_path();
  Guarded<std::vector<std::string>> log;
  /// Called on the watcher's thread with every line of the log, and with "wants <folder>": a test stalls it here.
  std::function<void(const std::string&)> on_step = [](const std::string&) {};
  std::optional<FolderWatcher> watcher;

  void start() {
    const auto wants_folder = [this](const std::string& path) {
      on_step("wants " + path);
      return path != "unwanted";
    };
    // Emplacing destroys an earlier watcher first, so start() may be called again within a test.
    watcher.emplace(top, FolderWatcher::Listener{wants_folder, [this](const FolderChange& change) { note(change); }});
  }

  void note(const FolderChange& change) {
    // Indexed by the number of change.kind, so the order must match that enumeration.
    constexpr std::array kKinds{"file", "folder", "renamed", "overflow"};
    // Trimming removes the blanks left by empty paths, so an overflow becomes just "overflow".
    const std::string line(trim(fmt::format("{} {} {}", kKinds[int(change.kind)], change.path, change.new_path)));
    // The lock lasts for this statement only, and the line is stored before on_step runs. A test
    // can therefore read the line while the watcher's thread is held there.
    log.lock()->push_back(line);
    on_step(line);
  }

  /// Answers the log so far, and empties it.
  std::vector<std::string> hear(const std::string& line) {
    wait_until([&] { return std::ranges::count(log.copy(), line) > 0; });
    // Takes every line so far, even those that came after the awaited one, so a later call cannot
    // wait for them.
    return std::exchange(*log.lock(), {});
  }

  void start_and_wait() {
    start();
    // Hearing of this file shows that old is being watched, and clears the lines of the start from
    // the log.
    make_file(top / "old/ready");
    hear("file old/ready");
  }
};

TEST_F(FolderWatcherTest, FollowsAFolderInThroughARenameAndOut) {
  start_and_wait();
  make_file(folder / "trip/day 1/a");
  fs::rename(folder / "trip", top / "trip");
  hear("file trip/day 1/a");

  fs::rename(top / "trip", top / "old/journey");
  // The files of a renamed folder are reported again under the new path, after the rename itself.
  EXPECT_THAT(hear("file old/journey/day 1/a"), Contains("renamed trip old/journey"));
  make_file(top / "old/journey/day 1/b");
  hear("file old/journey/day 1/b");

  // An inotify watch stays with a folder wherever it moves, so the watcher has to drop those of a
  // tree that leaves.
  fs::rename(top / "old/journey", folder / "gone");
  hear("folder old/journey");
  make_file(folder / "gone/day 1/c");
  // Three ways to a file named c that must stay unheard: the folder moved out, one the listener
  // declines, and a link.
  make_file(top / "unwanted/c");
  fs::create_directory_symlink(folder / "gone", top / "link");
  make_file(top / "new/last");
  EXPECT_THAT(hear("file new/last"), Each(Not(testing::EndsWith("/c"))));
}

TEST_F(FolderWatcherTest, NeitherListsNorWatchesAFolderSwappedForALink) {
  constexpr std::uint64_t kSwaps = 20'000;
  make_file(folder / "outside/only-outside");
  make_file(top / "trip/inside");
  fs::create_directory_symlink(folder / "outside", top / "link");
  start_and_wait();
  // Each swap moves a folder in, which the watcher then watches and lists.
  SwappingProcess swapper(top / "trip", top / "link");
  wait_until([&] { return swapper.swaps() >= kSwaps; });
  swapper.stop();
  // A watch that reached the folder outside would hear this.
  make_file(folder / "outside/later-outside");
  make_file(top / "old/done");
  EXPECT_THAT(hear("file old/done"), Each(Not(HasSubstr("outside"))));
}

TEST_F(FolderWatcherTest, StartsWithoutWaitingForASlowTreeAndMissesNothing) {
  std::latch started(1);
  on_step = [&](const std::string& step) {
    // Holds the first listing until the latch opens. If start() did the listing itself, it would
    // never return, as the latch is opened after it.
    if (step == "wants old") started.wait();
  };
  start();
  make_file(top / "old/sub/b");
  started.count_down();
  EXPECT_THAT(hear("file old/sub/b"), Contains("folder old"));
  // The watcher's thread may still call on_step, which refers to the latch. Both must outlast it,
  // and the latch dies with this test body.
  watcher.reset();
}

TEST_F(FolderWatcherTest, AfterAnOverflowSaysSoAndWatchesWhatItMissed) {
  int capacity = 0;
  ASSERT_TRUE(std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> capacity);
  std::latch flooded(1);
  on_step = [&](const std::string& step) {
    // Holds the thread after the first line, so that the kernel's queue fills up unread. Once
    // open, the latch lets later calls through.
    if (step == "file old/ready") flooded.wait();
  };
  start_and_wait();
  // Two files in turn, since the kernel folds a repeated event into the one before it.
  for (int i = 0; i <= capacity; ++i) fs::permissions(top / (i % 2 ? "old/a" : "old/ready"), fs::perms::all);
  // Made while the queue is full, so its own event is lost and the watcher can find it only by
  // looking again after the overflow.
  fs::create_directory(top / "missed");
  flooded.count_down();

  hear("overflow");
  make_file(top / "missed/a");
  hear("file missed/a");
  // Stopped here because on_step uses the local latch.
  watcher.reset();
}

TEST_F(FolderWatcherTest, LetsTheDriveOfItsFolderBeEjected) {
  in_own_mounts([&] {
    if (::mount("tmpfs", top.c_str(), "tmpfs", 0, nullptr) != 0) throw CannotMount("no tmpfs");
    make_file(top / "old/a");
    start_and_wait();
    // A plain unmount fails with EBUSY while anything keeps a file or folder there open, so the
    // watcher may hold no descriptor on it.
    EXPECT_EQ(::umount2(top.c_str(), 0), 0) << std::strerror(errno);
    wait_until([&] { return watcher->has_ended(); });
  });
}

TEST_F(FolderWatcherTest, EndsWithItsFolder) {
  start_and_wait();
  EXPECT_FALSE(watcher->has_ended());
  fs::rename(top, folder / "elsewhere");
  wait_until([&] { return watcher->has_ended(); });
  // The folder is already gone, and a watcher started on it must end by itself too.
  start();
  wait_until([&] { return watcher->has_ended(); });
}

}  // namespace
}  // namespace grove
