#pragma once

#include "db/roots.h"

namespace grove {

/// Where the read-only roots really lie. A file's own root does not say whether it may be written: roots nest, and a
/// link may lead from one into another.
class ReadOnlyRoots {
 public:
  /// Takes the answer of `list_read_only_roots`, and asks the disk.
  explicit ReadOnlyRoots(std::vector<RootLocation> roots);

  /// The first root that holds the normalised path, or null.
  const RootLocation* holding(const Path& path) const;

 private:
  std::vector<RootLocation> roots_;
};

}  // namespace grove
