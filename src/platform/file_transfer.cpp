#include "platform/file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "platform/folder_walk.h"

namespace grove {
namespace {

constexpr std::uint64_t kCopyBufferBytes = 1 << 20;
constexpr std::size_t kKernelCopyBytes = 64 << 20;
constexpr unsigned kAccessPermissions = 0777;

/// Goes by the folder's listing. Looking `to` up would tell nothing: FUSE gives each spelling an inode of its own, and
/// then takes that spelling for taken even after the file has left.
bool is_free_respelling(const OpenFolder& folder, const Path& from, const Path& to) {
  return to_lower(to.native()) == to_lower(from.native()) && std::ranges::count(folder.names(), to.native()) == 0;
}

/// Appends all of `from` to `to`, and answers how much that was.
std::uint64_t copy_bytes(const Descriptor& from, const Descriptor& to) {
  off64_t in_kernel = 0;
  while (::copy_file_range(from.number(), &in_kernel, to.number(), nullptr, kKernelCopyBytes, 0) > 0) {
  }

  // Between many file systems the kernel copies nothing. A real error shows again here.
  auto copied = static_cast<std::uint64_t>(in_kernel);
  std::vector<char> buffer(copied < from.size() ? kCopyBufferBytes : 1);
  for (; const std::size_t count = from.read_at(copied, buffer); copied += count) to.write_all({buffer.data(), count});
  return copied;
}

}  // namespace

void copy_file_into(const Path& source, PendingFile& copy) {
  const CopySource copied = begin_copy(source, copy);
  copy.descriptor().sync();
  finish_copy(copied, copy);
}

FileStatus copy_file_into(const Descriptor& source, PendingFile& copy) {
  const FileStatus before = file_status(source);
  if (before.kind != FileKind::regular) throw SystemFailure(EINVAL);
  if (copy_bytes(source, copy.descriptor()) != before.size) throw SystemFailure(EBUSY);
  // Synced before it is stamped, as `finish_copy` says why.
  copy.descriptor().sync();
  const FileStatus after = file_status(source);
  if (after.size != before.size || after.modified != before.modified) throw SystemFailure(EBUSY);

  const timespec accessed_and_modified[] = {{0, UTIME_OMIT}, {before.modified.seconds, before.modified.nanoseconds}};
  system_call([&] { return ::futimens(copy.descriptor().number(), accessed_and_modified); });
  ::fchmod(copy.descriptor().number(), before.permissions & kAccessPermissions);
  return before;
}

CopySource begin_copy(const Path& source, PendingFile& copy) {
  const Descriptor file = Descriptor::open_regular_file(source);
  const FileStatus status = file_status(source);
  if (copy_bytes(file, copy.descriptor()) != status.size) throw SystemFailure(EBUSY);
  return {source, status};
}

CopySource begin_copy(Descriptor source, PendingFile& copy) {
  const FileStatus status = file_status(source);
  if (copy_bytes(source, copy.descriptor()) != status.size) throw SystemFailure(EBUSY);
  return {.status = status, .file = std::move(source)};
}

void finish_copy(const CopySource& source, PendingFile& copy) {
  // Only now, because writing out to a slow drive can take longer than all the rest.
  const FileStatus& before = source.status;
  const FileStatus after = source.file.is_open() ? file_status(source.file) : file_status(source.path);
  if (after.size != before.size || after.modified != before.modified || after.identity != before.identity)
    throw SystemFailure(EBUSY);

  set_modified_time(copy.path(), before.modified);
  ::fchmod(copy.descriptor().number(), before.permissions & kAccessPermissions);
}

bool copy_unless_taken(const Path& from, const Path& to) {
  if (try_file_status(to, Links::keep)) return false;
  PendingFile copy(to);
  copy_file_into(from, copy);
  return copy.commit_as_new(to);
}

void copy_without_renaming(const Descriptor& source, const Path& target) {
  const Descriptor copy = Descriptor::open(target, O_WRONLY | O_CREAT | O_EXCL);
  try {
    copy_bytes(source, copy);
    copy.sync();
  } catch (const Failure&) {
    ignoring_failure([&] { remove_file(target); });
    throw;
  }
}

bool respell_unless_taken(const OpenFolder& folder, const Path& from, const Path& to) {
  if (!is_free_respelling(folder, from, to)) return folder.rename_no_replace(from, to);

  // The detour keeps the extension: should the power fail on the way, the next scan still finds the file.
  const Path detour = respelling_detour(from);
  if (!ignoring_failure([&] { return folder.rename_no_replace(from, detour); }).value_or(false))
    return folder.rename_no_replace(from, to);

  const auto go_back = [&] {
    if (!folder.rename_no_replace(detour, from)) throw SystemFailure(EEXIST);
  };
  try {
    if (folder.rename_no_replace(detour, to)) return true;
  } catch (const SystemFailure&) {
    go_back();
    throw;
  }
  go_back();
  return false;
}

Path respelling_detour(const Path& from) {
  return Path(from).replace_extension("~" + from.extension().native());
}

}  // namespace grove
