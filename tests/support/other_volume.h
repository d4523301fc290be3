#pragma once

#include <cstdlib>

#include "platform/files.h"

namespace grove {

/// A temporary folder in shared memory: a real file system other than that of `TemporaryFolder`, and one without a
/// trash.
class OtherVolume {
 public:
  OtherVolume() {
    std::string name = "/dev/shm/framegrove-XXXXXX";
    if (::mkdtemp(name.data())) path_ = name;
  }
  OtherVolume(const OtherVolume&) = delete;
  ~OtherVolume() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const Path& path() const { return path_; }

  /// False on the rare system where a rename would reach it from `folder`.
  bool differs_from(const Path& folder) const {
    return !path_.empty() && file_status(path_).identity.device != file_status(folder).identity.device;
  }

 private:
  Path path_;
};

}  // namespace grove
