/*
 * Normalises the roots' paths once, when built, and compares later paths with those; the pointer
 * it answers is into its own list.
 */
#include "volumes/read_only_roots.h"

namespace grove {

ReadOnlyRoots::ReadOnlyRoots(std::vector<RootLocation> roots) : roots_(std::move(roots)) {
  for (RootLocation& root : roots_) root.abs_path = normalize_path(root.abs_path);
}

const RootLocation* ReadOnlyRoots::holding(const Path& path) const {
  for (const RootLocation& root : roots_) {
    if (is_path_inside(path, root.abs_path)) return &root;
  }
  return nullptr;
}

}  // namespace grove
