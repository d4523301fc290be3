#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/files.h"

namespace grove {

/// One entry of a folder, as the folder's listing tells it.
struct FolderEntry {
  std::string name;
  FileKind kind;
};

/// A folder held open, so that what lies in it is reached through it and never through a path, which another program
/// may lead elsewhere between a check and an action. Names given to it are single names in it. Any thread; every call
/// fails with a `SystemFailure` unless it says otherwise.
class OpenFolder {
 public:
  /// Opens the folder at an absolute path none of whose parts is a link. Fails with ELOOP where one is.
  static OpenFolder open(const Path& path);

  /// The folder at `rel_path` below this one, reached without following a link and without leaving this folder: fails
  /// with ELOOP for a link on the way and with EXDEV for "..", an absolute path or a way out. A file system mounted on
  /// the way is entered.
  OpenFolder reach(const Path& rel_path) const;

  /// What `reach` does where the system cannot resolve a path beneath a folder: one name at a time.
  OpenFolder walk(const Path& rel_path) const;

  /// The folder at `rel_path` below this one, as `walk` reaches it, after creating each folder on the way that is
  /// missing, one name at a time, for these readers.
  OpenFolder reach_creating(const Path& rel_path, Readers readers = Readers::usual) const;

  /// The folder that holds this one now, wherever that lies; this one again at the top of all.
  OpenFolder parent() const;

  /// Whether a file system is mounted here, be it a folder of another one (a bind mount).
  bool is_mount_root() const;

  /// A second hold of the same folder, for what outlives this one.
  OpenFolder again() const;

  /// Where the folder lay when it was reached, for messages: it may have moved since.
  const Path& path() const { return path_; }
  const Descriptor& descriptor() const { return folder_; }

  /// What lies at `name`, a link not followed; none where nothing is. Never fails.
  std::optional<FileStatus> status(const Path& name) const { return try_file_status_in(folder_, name); }

  /// Opens the regular file `name` for reading. Refuses a link (ELOOP), a folder, a device or a FIFO.
  Descriptor open_regular_file(const Path& name) const;

  /// Creates the regular file `name`, for reading and writing, with `mode` less the umask. Fails with EEXIST where
  /// anything is at the name, be it a dangling link.
  Descriptor create_file(const Path& name, unsigned mode) const;

  /// A name that reaches `name` in this folder through the descriptor, for a library or a child process that opens
  /// files by name. It lasts while this folder stays open.
  Path reaching_name(const Path& name) const;

  /// Sets the modification time of `name`, a link not followed.
  void set_modified_time(const Path& name, FileTime time) const;

  /// Waits until the folder's entries are on the disk. Never fails: some file systems cannot.
  void sync() const;

  /// Removes the entry `name`; a link goes itself, never what it points at.
  void remove(const Path& name) const;

  /// Renames `from` to `to`. False, with nothing changed, when `to` is taken, be it by a dangling link.
  [[nodiscard]] bool rename_no_replace(const Path& from, const Path& to) const;

  /// Renames `from` to `to` in the folder `into`, on the same file system. False, with nothing changed, when `to` is
  /// taken there.
  [[nodiscard]] bool rename_no_replace(const Path& from, const OpenFolder& into, const Path& to) const;

  /// Renames `from` to `to`, in place of what has that name.
  void rename_replacing(const Path& from, const Path& to) const;

  /// The names in it, in no order.
  std::vector<std::string> names() const;

  /// The entries in it with their kinds, a link as a link, in no order. Most file systems tell the kind along with the
  /// name, so this seldom asks the disk for more.
  std::vector<FolderEntry> entries() const;

 private:
  OpenFolder(Descriptor folder, Path path) : folder_(std::move(folder)), path_(std::move(path)) {}

  /// The path of what lies at `rel_path` below this folder.
  Path below(const Path& rel_path) const;

  Descriptor folder_;
  Path path_;
};

/// A name that reaches the open `file` itself, for a library or a child process that opens files by name. It lasts
/// while the file stays open.
Path reaching_name(const Descriptor& file);

}  // namespace grove
