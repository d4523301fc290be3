#pragma once

#include "db/roots.h"
#include "platform/mounts.h"

// What to ask before writing into a root, or believing that a file is gone from it.

namespace grove {

bool root_exists(CatalogConnection& db, RootId root);

Failure read_only_error();

/// Fails for a root in strict read-only mode, and for one that does not exist.
void ensure_root_writable(CatalogConnection& db, RootId root);

/// Whether the root's volume is mounted where the catalog expects it, by the table at this moment; `is_online` tells
/// only what the last `sync_volumes` saw. False for a root that does not exist. Cheap, and it waits for no disk, so it
/// may run under the catalog's lock.
bool is_root_mounted(CatalogConnection& db, const MountTable& mounts, RootId root);

/// The same for the location that `root` had when it was read.
bool is_root_mounted(const MountTable& mounts, const Root& root);

}  // namespace grove
