/*
 * Lets tests mount real file systems by forking a child into a private mount namespace and passing
 * its outcome back as an exit code. `LoopVolume` is meant for the body that runs there: it makes
 * an image, formats it and mounts it. `CannotMount` travels from its constructor to the child's
 * exit code and ends as a skipped test.
 */
#include "support/own_mounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/process.h"
#include "support/testing.h"

namespace grove {
namespace {

// Differs from 0 and 1, with which the child reports success and failed checks.
constexpr int kCannotMount = 77;
constexpr std::uintmax_t kImageSize = 256 << 20;

}  // namespace

bool run_in_own_mounts(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // A new namespace may still share mount events with the old one; making the whole tree private
    // keeps the test's mounts from spreading.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      ::_exit(kCannotMount);
    int code = 0;
    try {
      body();
    } catch (const CannotMount&) {
      code = kCannotMount;
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    // The parent reports what this process found, and _exit would drop what is still buffered.
    std::fflush(stdout);
    ::_exit(code == 0 && testing::Test::HasFailure() ? 1 : code);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child that mounted ended with status " << status;
  return true;
}

void in_own_mounts(const std::function<void()>& body) {
  // The skip returns from this function only, so whatever the caller has after it still runs.
  if (!run_in_own_mounts(body)) GTEST_SKIP() << "Cannot mount in a namespace here";
}

LoopVolume::LoopVolume(const Path& image, const Path& mount_point) : image_(image), mount_point_(mount_point) {
  create_folders(mount_point_);
  std::filesystem::resize_file(make_file(image_, ""), kImageSize);
  const auto made =
      ignoring_failure([&] { return run_process({"mkfs.ext4", {"-q", "-F", image_}}, kNoTimeLimit).exit_code == 0; });
  if (!made.value_or(false)) throw CannotMount("mkfs.ext4 cannot make a file system here");
  try {
    mount();
  } catch (const std::runtime_error& error) {
    // A first mount that fails means the system lacks the means; a later `mount()` throws a plain
    // error, which fails the test.
    throw CannotMount(error.what());
  }
}

LoopVolume::~LoopVolume() {
  // A volume still in use is detached at once and released when its last user lets go.
  if (mounted_ && ::umount2(mount_point_.c_str(), 0) != 0) ::umount2(mount_point_.c_str(), MNT_DETACH);
}

void LoopVolume::unmount() {
  try {
    wait_until([&] { return ::umount2(mount_point_.c_str(), 0) == 0; });
  } catch (const std::runtime_error&) {
    throw std::runtime_error(fmt::format("cannot unmount {}: {}", mount_point_.native(), std::strerror(errno)));
  }
  mounted_ = false;
}

void LoopVolume::mount() {
  const auto output = run_process({"mount", {"-o", "loop", image_, mount_point_}}, kNoTimeLimit);
  if (output.exit_code != 0) throw std::runtime_error("cannot mount " + image_.native() + ": " + output.standard_error);
  mounted_ = true;
}

}  // namespace grove
