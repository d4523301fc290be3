#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/time.h"
#include "platform/paths.h"

// Everything here may be called from any thread, and fails with a `SystemFailure` unless it says otherwise.

namespace grove {

class Descriptor;

enum class FileKind { regular, folder, link, other };

enum class Links { follow, keep };

/// Who may read what the program creates.
enum class Readers {
  /// Whoever the user's umask admits: for the user's own files, which are shared with other programs and people.
  usual,
  /// The user alone: for what the program keeps about the photos, which may be private.
  owner,
};

/// The mode of a file and of a folder that is created for these readers, before the umask takes its share.
unsigned file_mode_for(Readers readers);
unsigned folder_mode_for(Readers readers);

/// Two names with one identity are the same file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  auto operator<=>(const FileIdentity&) const = default;
};

struct FileTime {
  Epoch seconds = 0;
  std::uint32_t nanoseconds = 0;

  auto operator<=>(const FileTime&) const = default;
};

struct FileStatus {
  FileKind kind = FileKind::other;
  FileIdentity identity;
  std::uint64_t size = 0;
  unsigned permissions = 0;
  FileTime modified;
  /// None where the file system does not record it.
  std::optional<FileTime> created;
};

FileStatus file_status(const Path& path, Links links = Links::follow);

/// None where `file_status` would fail, for whatever reason. Like the four tests below, it never fails.
std::optional<FileStatus> try_file_status(const Path& path, Links links = Links::follow);

/// What lies at `name` in the open `folder`, a link not followed; none where nothing is or it cannot be asked.
std::optional<FileStatus> try_file_status_in(const Descriptor& folder, const Path& name);

/// What an open file is.
FileStatus file_status(const Descriptor& file);

bool path_exists(const Path& path);
bool is_file(const Path& path);
bool is_folder(const Path& path);
bool is_same_file(const Path& one, const Path& other);

/// The real location of something that exists.
Path resolve_path(const Path& path);

/// The bytes of a regular file.
std::string read_file(const Path& path);

/// Hands the bytes of a regular file to `take` in blocks, in their order, so that no more than a block is in memory.
void for_each_block(const Path& path, const std::function<void(std::span<const char>)>& take);

/// The bytes of a regular file of at most `most` bytes; none for a larger one. It never reads more than one byte
/// beyond `most`, even from a file that grows meanwhile.
std::optional<std::string> read_file_within(const Path& path, std::size_t most);
std::optional<std::string> read_file_within(const Descriptor& file, std::size_t most);

/// Creates the folder and all that are missing above it, for these readers.
void create_folders(const Path& folder, Readers readers = Readers::usual);

/// Takes from the group and from others whatever they may do with the file or folder.
void restrict_to_owner(const Path& path);

void remove_file(const Path& path);

/// Renames within one file system, replacing what is at `to`.
void rename_replacing(const Path& from, const Path& to);

/// Renames within one file system. False, with nothing changed, when `to` is taken, be it by a dangling link.
[[nodiscard]] bool rename_unless_taken(const Path& from, const Path& to);

/// The same for two names in the open `folder`, which no other program can swap for another meanwhile.
[[nodiscard]] bool rename_unless_taken(const Descriptor& folder, const Path& from, const Path& to);

/// The same from a name in one open folder to a name in another, on the same file system.
[[nodiscard]] bool rename_unless_taken(const Descriptor& from_folder, const Path& from, const Descriptor& to_folder,
                                       const Path& to);

void set_modified_time(const Path& path, FileTime time);

/// Makes the folder's entries survive a power cut, where the file system can. Never fails.
void sync_folder(const Path& folder);

/// Visits every regular file below `folder`, for as long as `visit` answers true. It follows no links, and passes
/// over what it cannot read.
void for_each_file(const Path& folder, const std::function<bool(const Path&)>& visit);

}  // namespace grove
