#pragma once

#include "db/roots.h"
#include "platform/files.h"
#include "platform/mounts.h"
#include "platform/open_folder.h"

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

/// A root's file as it was reached through the root's folder held open: beneath it, through no link, and no link
/// itself. Act on it through `folder` by `name`; its path is for messages and for asking about read-only roots.
struct CheckedFile {
  OpenFolder folder;
  Path name;
  FileStatus status;
  /// The device of the root's own folder.
  std::uint64_t root_device = 0;

  Path path() const { return folder.path() / name; }
};

/// Reaches the file at `rel_path` below `root_folder`, where the catalog has it. None when nothing is there, or neither
/// a file nor a link. Fails with `outside_root_error` where a link lies in its place, on its way or in place of the
/// root's own folder. Asks the disk. Any thread.
std::optional<CheckedFile> reach_root_file(const Path& root_folder, const Path& rel_path);

/// `reach_root_file` for the file that the catalog knows as `known`. Fails with `replaced_file_error` where another
/// file lies at its place, as on a disk mounted over one of the root's folders since the scan. Any thread.
std::optional<CheckedFile> reach_catalogued_file(const Path& root_folder, const Path& rel_path,
                                                 const std::optional<FileIdentity>& known);

/// Whether `found`, a file below a root whose folder lies on `root_device`, is the one that the catalog knows as
/// `known`: the same inode on the same device. A device number lasts only while its file system is mounted, so on a
/// root whose device is no longer the one known, the root's device now stands in for it until the next scan stores the
/// new one. True where the catalog does not know the file's identity. Any thread; never fails.
bool is_catalogued_file(std::uint64_t root_device, const std::optional<FileIdentity>& known, const FileIdentity& found);

/// Opens `file` for reading through its folder, and answers it only where what was opened is the file that the catalog
/// knows as `known` (`is_catalogued_file`): none where another file has taken its place since it was reached, be it a
/// hard link to any file at all. Fails with `outside_root_error` where a link has, and with a `SystemFailure` where it
/// cannot be opened. Read from the answer, never through a path again. Any thread.
std::optional<Descriptor> open_catalogued_file(const CheckedFile& file, const std::optional<FileIdentity>& known);

/// Opens the file at `rel_path` below `root_folder` for reading: reached beneath the folder, through no link, and only
/// where it is the file that the catalog knows as `known`, so that nothing put in its place or on its way since the
/// scan is read. Fails with ENOENT where nothing is there, with `outside_root_error` for a link and with
/// `replaced_file_error` for another file. For what reads a root's file into an output. Any thread.
Descriptor open_root_file(const Path& root_folder, const Path& rel_path, const std::optional<FileIdentity>& known);

/// The refusal for a file that is not `contained`.
Failure outside_root_error();

/// The refusal for a file that is not the one that the catalog knows.
Failure replaced_file_error();

}  // namespace grove
