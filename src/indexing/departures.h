#pragma once

#include <span>

#include "db/roots.h"
#include "platform/mounts.h"

// What becomes of assets whose files a watcher has seen leave their place. These functions do their own locking, a few
// hundred assets at a time.

namespace grove {

/// The paths of the present assets anywhere below a folder of the root.
std::vector<std::string> present_paths_below(Catalog& catalog, RootId root, const std::string& rel_dir);

/// Moves the asset at `from`, or all below that folder, to `to`, and answers whether there was any. Unlike a relink by
/// content, this is right for identical files too, and when another file takes the old name at once. An asset stays
/// where it is if its new name is no medium's or has a present asset, which the file then updates.
bool follow_rename(Catalog& catalog, RootId root, const std::string& from, const std::string& to);

/// Marks those of the files missing that the disk says do not exist, and answers whether that changed any asset. A file
/// that merely cannot be read is not missing, nor is any while the root's volume is not mounted.
bool mark_vanished_files(Catalog& catalog, const MountTable& mounts, const Root& root,
                         std::span<const std::string> rel_paths);

}  // namespace grove
