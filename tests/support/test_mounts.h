#pragma once

#include "base/guarded.h"
#include "platform/mounts.h"

namespace grove {

/// A mount table for a test to change. It starts with the volume of `seed_root`: "test", mounted at "/".
class TestMounts : public MountTable {
 public:
  std::vector<Mount> mounts() const override { return mounts_.copy(); }

  void mount(Mount mount) { mounts_.lock()->push_back(std::move(mount)); }

  /// Changes only the table: the files below `mount_path` stay where they are.
  void unmount(const Path& mount_path) {
    std::erase_if(*mounts_.lock(), [&](const Mount& mount) { return mount.mount_path == mount_path; });
  }

 private:
  Guarded<std::vector<Mount>> mounts_{{{.mount_path = "/", .uuid = "test", .label = "Test"}}};
};

}  // namespace grove
