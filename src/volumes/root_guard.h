#pragma once

#include "db/roots.h"
#include "platform/files.h"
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

/// The same, answering where the root lies while it is mounted: the folder that its files must stay in.
std::optional<Path> mounted_root_folder(CatalogConnection& db, const MountTable& mounts, RootId root);

/// The same for the location that `root` had when it was read.
bool is_root_mounted(const MountTable& mounts, const Root& root);

/// A root's file as it lies now. Since the scan, another program may have put a link in its place or in its path.
struct RootFile {
  /// Its real location, which is the path to act on.
  Path path;
  /// Whether that lies inside the root's folder, which is no link either, and is no link itself.
  bool contained = false;
  /// The device and inode of what lies there.
  FileIdentity identity;
};

/// Looks up `file`, which lies below `root_folder` by the catalog. None when neither a file nor a link is there. Asks
/// the disk. Any thread; never fails.
std::optional<RootFile> find_root_file(const Path& root_folder, const Path& file);

/// Whether `found`, a file below `root_folder`, is the one that the catalog knows as `known`: the same inode on the
/// same device. A device number lasts only while its file system is mounted, so on a root whose device is no longer the
/// one known, the root's device now stands in for it until the next scan stores the new one. True where the catalog
/// does not know the file's identity. Asks the disk only when the devices differ. Any thread; never fails.
bool is_catalogued_file(const Path& root_folder, const std::optional<FileIdentity>& known, const FileIdentity& found);

/// The refusal for a file that is not `contained`.
Failure outside_root_error();

}  // namespace grove
