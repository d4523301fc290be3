/*
 * Defines the C library's rename functions in the executable itself, where calls find them first.
 * They pass down from rename to renameat to renameat2, which makes the system call, and the shared
 * mode decides which answer is falsified. The fixture switches the mode on for a test and off
 * again afterwards.
 */
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "support/testing.h"

// No test can mount a share, so this executable brings the two renames of one. Other tests get the system's.

namespace {

// With none, calls pass through. Both others refuse renames with flags, and losing_answers also
// reports a plain rename as failed after doing it.
enum class Share { none, sound, losing_answers };

std::atomic<Share> share = Share::none;

int fail_with(int code) {
  errno = code;
  return -1;
}

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) noexcept {
  // Not replacing a target is asked for by a flag, so the code under test has to manage with plain
  // renames.
  if (share != Share::none && flags != 0) return fail_with(EINVAL);
  // Calling renameat2 by name would end up in this function again.
  return static_cast<int>(::syscall(SYS_renameat2, from_folder, from, to_folder, to, flags));
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) noexcept {
  const int result = renameat2(from_folder, from, to_folder, to, 0);
  // The client asks again, and by then the source is gone.
  return share == Share::losing_answers ? fail_with(ENOENT) : result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

namespace grove {
namespace {

struct RenameOnShare : testing::Test {
  void SetUp() override { share = Share::sound; }
  void TearDown() override { share = Share::none; }

  const TemporaryFolder folder;
  const Path photo = make_file(folder / "a", "photo");
};

TEST_F(RenameOnShare, ReplacesNothingAndLeavesNoClaimBehind) {
  EXPECT_FALSE(rename_unless_taken(photo, make_file(folder / "taken", "theirs")));
  // The missing source must be reported as an error, and the listing below shows that no empty "c"
  // was left to reserve the name.
  EXPECT_THROW(std::ignore = rename_unless_taken(folder / "gone", folder / "c"), SystemFailure);
  EXPECT_TRUE(rename_unless_taken(photo, folder / "b"));
  EXPECT_THAT(files_below(folder.path()), ElementsAre("b", "taken"));
  EXPECT_EQ(read_file(folder / "taken"), "theirs");
}

TEST_F(RenameOnShare, AFileThatHasArrivedSurvivesAFalseFailure) {
  // The file is at "b" although the rename says ENOENT. Clearing up the target after such a
  // failure would delete the one copy there is.
  share = Share::losing_answers;
  EXPECT_THROW(std::ignore = rename_unless_taken(photo, folder / "b"), SystemFailure);
  EXPECT_EQ(read_file(folder / "b"), "photo");
}

}  // namespace
}  // namespace grove
