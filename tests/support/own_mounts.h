#pragma once

#include <functional>
#include <stdexcept>

#include "platform/files.h"

namespace grove {

/// What `body` of `run_in_own_mounts` throws where it finds that it cannot mount after all.
struct CannotMount : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs `body` in a child process with a mount namespace of its own, where a test may mount and unmount as it likes
/// and nobody else sees it. False where there is none, or where `body` threw `CannotMount`; the child's failures are
/// the test's.
bool run_in_own_mounts(const std::function<void()>& body);

/// Runs `body` as `run_in_own_mounts` does; skips the test where it cannot mount.
void in_own_mounts(const std::function<void()>& body);

/// A small ext4 file system in an image file, mounted with loop on a folder of its own: a volume that a test can take
/// away and bring back. Only under `run_in_own_mounts`; throws `CannotMount` where loop devices cannot be had.
class LoopVolume {
 public:
  LoopVolume(const Path& image, const Path& mount_point);
  LoopVolume(const LoopVolume&) = delete;
  LoopVolume& operator=(const LoopVolume&) = delete;
  ~LoopVolume();

  /// Its mount point, which is an empty folder while it is away.
  const Path& path() const { return mount_point_; }
  bool is_mounted() const { return mounted_; }

  /// Waits until nobody holds a file of it open, as a program's children may for a moment after it was killed.
  void unmount();
  void mount();

 private:
  Path image_;
  Path mount_point_;
  bool mounted_ = false;
};

}  // namespace grove
