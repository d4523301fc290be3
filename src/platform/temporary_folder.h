#pragma once

#include <string_view>

#include "platform/paths.h"

namespace grove {

/// A new folder in the system's temporary folder that only this user can enter. It goes with all that it holds.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "framegrove-");
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const Path& path() const { return path_; }
  Path operator/(const Path& name) const { return path_ / name; }

 private:
  Path path_;
};

}  // namespace grove
