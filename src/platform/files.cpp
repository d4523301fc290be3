/*
 * Asks about, reads, creates and renames files through Linux system calls, and reports most errors
 * as a `SystemFailure` that carries the errno. The status questions meet in `try_file_status_at`,
 * which leaves its reason in errno: `file_status` throws that reason, while the yes-or-no tests
 * take it for a no. The renames that must not replace anything meet in `rename_unless_taken_at`,
 * which falls back on an empty placeholder file where the kernel or file system lacks such a
 * rename. Nothing is kept between calls.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/descriptor.h"
#include "platform/folder_walk.h"

namespace grove {
namespace {

FileKind kind_of(unsigned mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::folder;
  return S_ISLNK(mode) ? FileKind::link : FileKind::other;
}

bool has_kind(const Path& path, FileKind kind) {
  const auto status = try_file_status(path);
  return status && status->kind == kind;
}

/// For file systems that cannot refuse a taken name while renaming: win the name first, then replace our own claim.
/// Each name lies in its folder, or is a path where that is `AT_FDCWD`.
bool claim_and_rename(int from_folder, const Path& from, int to_folder, const Path& to) {
  // O_EXCL makes one caller win the name, and it also refuses a dangling link. The descriptor is
  // closed at once, since only the name is wanted.
  try {
    Descriptor(
        system_call([&] { return ::openat(to_folder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }));
  } catch (const SystemFailure& failure) {
    if (failure.code() == EEXIST) return false;
    throw;
  }
  try {
    system_call([&] { return ::renameat(from_folder, from.c_str(), to_folder, to.c_str()); });
  } catch (const SystemFailure&) {
    // NFS may report a failure for a rename that it has done. Then `to` is no longer the empty claim, but the file.
    ignoring_failure([&] {
      struct stat claim{};
      system_call([&] { return ::fstatat(to_folder, to.c_str(), &claim, AT_SYMLINK_NOFOLLOW); });
      if (S_ISREG(claim.st_mode) && claim.st_size == 0)
        system_call([&] { return ::unlinkat(to_folder, to.c_str(), 0); });
    });
    // The caller gets the failure of the rename, even if removing the claim failed as well.
    throw;
  }
  return true;
}

bool rename_unless_taken_at(int from_folder, const Path& from, int to_folder, const Path& to) {
  if (::renameat2(from_folder, from.c_str(), to_folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // These codes can mean that the flag is unknown here, not that the rename is impossible. EINVAL
  // has other causes too, which the plain rename in the fallback then reports.
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
    return claim_and_rename(from_folder, from, to_folder, to);
  throw SystemFailure(errno);
}

std::optional<FileStatus> try_file_status_at(int folder, const Path& path, int flags) {
  // `c_str()` would end at the NUL, and the answer would be about another, shorter path. errno is
  // set by hand because callers throw what it holds.
  if (path.native().find('\0') != std::string::npos) {
    errno = EINVAL;
    return std::nullopt;
  }
  struct statx raw{};
  if (::statx(folder, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &raw) != 0) return std::nullopt;

  FileStatus status{.kind = kind_of(raw.stx_mode),
                    .identity = {makedev(raw.stx_dev_major, raw.stx_dev_minor), raw.stx_ino},
                    .size = raw.stx_size,
                    .permissions = raw.stx_mode & 07777U,
                    .modified = {raw.stx_mtime.tv_sec, raw.stx_mtime.tv_nsec}};
  // The kernel clears this bit in the mask where it has no creation time, and the field then means
  // nothing.
  if (raw.stx_mask & STATX_BTIME) status.created = FileTime{raw.stx_btime.tv_sec, raw.stx_btime.tv_nsec};
  return status;
}

}  // namespace

std::optional<FileStatus> try_file_status(const Path& path, Links links) {
  return try_file_status_at(AT_FDCWD, path, links == Links::keep ? AT_SYMLINK_NOFOLLOW : 0);
}

std::optional<FileStatus> try_file_status_in(const Descriptor& folder, const Path& name) {
  return try_file_status_at(folder.number(), name, AT_SYMLINK_NOFOLLOW);
}

FileStatus file_status(const Descriptor& file) {
  // AT_EMPTY_PATH asks about the descriptor itself, so the answer stays with the open file even if
  // its name is moved or removed.
  const auto status = try_file_status_at(file.number(), "", AT_EMPTY_PATH);
  if (!status) throw SystemFailure(errno);
  return *status;
}

FileStatus file_status(const Path& path, Links links) {
  const auto status = try_file_status(path, links);
  if (!status) throw SystemFailure(errno);
  return *status;
}

bool path_exists(const Path& path) {
  return try_file_status(path).has_value();
}

bool is_file(const Path& path) {
  return has_kind(path, FileKind::regular);
}

bool is_folder(const Path& path) {
  return has_kind(path, FileKind::folder);
}

// Links are followed and hard links share an identity, so different names can match. If either
// cannot be asked, the answer is false.
bool is_same_file(const Path& one, const Path& other) {
  const auto first = try_file_status(one);
  const auto second = try_file_status(other);
  return first && second && first->identity == second->identity;
}

Path resolve_path(const Path& path) {
  std::error_code error;
  Path real = std::filesystem::canonical(path, error);
  if (error) throw SystemFailure(error.value());
  return real;
}

std::string read_file(const Path& path) {
  const Descriptor file = Descriptor::open_regular_file(path);
  // The size is only a hint: a file may grow, and those in /proc claim to be empty.
  std::string bytes(file.size() + 1, '\0');
  std::size_t filled = 0;
  // The spare byte lets an unchanged file end without growing the buffer: 100 bytes go into 101,
  // and the next read finds nothing. A full buffer must grow before the next read, or an empty
  // span would look like the end. From a claimed size of 0 it grows from 1 to 4098.
  while (const std::size_t count = file.read_some(std::span(bytes).subspan(filled))) {
    filled += count;
    if (filled == bytes.size()) bytes.resize(2 * filled + 4096);
  }
  bytes.resize(filled);
  return bytes;
}

// All blocks share one buffer, so `take` must copy what it wants to keep. An empty file leads to
// no call.
void for_each_block(const Path& path, const std::function<void(std::span<const char>)>& take) {
  const Descriptor file = Descriptor::open_regular_file(path);
  std::array<char, 65'536> block;
  while (const std::size_t size = file.read_some(block)) take({block.data(), size});
}

std::optional<std::string> read_file_within(const Path& path, std::size_t most) {
  return read_file_within(Descriptor::open_regular_file(path), most);
}

std::optional<std::string> read_file_within(const Descriptor& file, std::size_t most) {
  if (file.size() > most) return std::nullopt;
  std::string bytes(file.size() + 1, '\0');
  std::size_t filled = file.read_at(0, bytes);
  // Room left in the buffer counts as the end of the file. With `most` 10 and a claimed size of 0,
  // the buffer grows from 1 to 11 bytes, and an eleventh byte proves the file too large.
  while (filled == bytes.size() && filled <= most) {
    bytes.resize(std::min(2 * filled + 4096, most + 1));
    filled += file.read_at(filled, std::span(bytes).subspan(filled));
  }
  if (filled > most) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

unsigned file_mode_for(Readers readers) {
  return readers == Readers::owner ? S_IRUSR | S_IWUSR : 0666;
}

unsigned folder_mode_for(Readers readers) {
  return readers == Readers::owner ? S_IRWXU : 0777;
}

void create_folders(const Path& folder, Readers readers) {
  if (is_folder(folder)) return;
  // The recursion ends at a folder that exists, at the root, or at a single relative name. For
  // "a/b/" the parent is "a/b", so the last `mkdir` meets EEXIST, which is accepted below.
  if (folder.has_relative_path() && folder.has_parent_path() && folder.parent_path() != folder)
    create_folders(folder.parent_path(), readers);
  if (::mkdir(folder.c_str(), folder_mode_for(readers)) == 0) return;
  // Another thread may have made it meanwhile. Where a file has the name, nothing can lie below it.
  if (errno != EEXIST) throw SystemFailure(errno);
  if (!is_folder(folder)) throw SystemFailure(ENOTDIR);
}

void restrict_to_owner(const Path& path) {
  const FileStatus status = file_status(path);
  if ((status.permissions & (S_IRWXG | S_IRWXO)) == 0) return;
  // Only the group's and others' bits go: 0755 becomes 0700, and a set-group-ID bit stays.
  system_call([&] { return ::chmod(path.c_str(), status.permissions & ~unsigned{S_IRWXG | S_IRWXO}); });
}

void remove_file(const Path& path) {
  system_call([&] { return ::unlink(path.c_str()); });
}

void rename_replacing(const Path& from, const Path& to) {
  system_call([&] { return ::rename(from.c_str(), to.c_str()); });
}

bool rename_unless_taken(const Path& from, const Path& to) {
  return rename_unless_taken_at(AT_FDCWD, from, AT_FDCWD, to);
}

bool rename_unless_taken(const Descriptor& folder, const Path& from, const Path& to) {
  return rename_unless_taken_at(folder.number(), from, folder.number(), to);
}

bool rename_unless_taken(const Descriptor& from_folder, const Path& from, const Descriptor& to_folder, const Path& to) {
  return rename_unless_taken_at(from_folder.number(), from, to_folder.number(), to);
}

void set_modified_time(const Path& path, FileTime time) {
  // UTIME_OMIT leaves the access time as it is.
  const timespec accessed_and_modified[] = {{0, UTIME_OMIT}, {time.seconds, time.nanoseconds}};
  system_call([&] { return ::utimensat(AT_FDCWD, path.c_str(), accessed_and_modified, 0); });
}

void sync_folder(const Path& folder) {
  ignoring_failure([&] { Descriptor::open(folder, O_RDONLY | O_DIRECTORY).sync(); });
}

void for_each_file(const Path& folder, const std::function<bool(const Path&)>& visit) {
  walk_folder(folder, [&](const Path& path, FileKind kind) {
    // `visit` is asked about regular files only. Other kinds go on, which is also what lets the
    // walk enter folders.
    return kind != FileKind::regular || visit(path) ? WalkStep::go_on : WalkStep::stop;
  });
}

}  // namespace grove
