#include "platform/file_transfer.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace grove {
namespace {

constexpr std::uint64_t kCopyBufferBytes = 1 << 20;
constexpr unsigned kAccessPermissions = 0777;

bool is_one_entry(const Path& one, const Path& other) {
  const auto first = try_file_status(one, Links::keep);
  const auto second = try_file_status(other, Links::keep);
  return first && second && first->identity == second->identity;
}

}  // namespace

void copy_file_into(const Path& source, PendingFile& copy) {
  finish_copy(begin_copy(source, copy), copy);
}

FileStatus begin_copy(const Path& source, PendingFile& copy) {
  const Descriptor file = Descriptor::open_regular_file(source);
  const FileStatus before = file_status(source);

  std::vector<char> buffer(std::min(before.size + 1, kCopyBufferBytes));
  std::uint64_t copied = 0;
  while (const std::size_t count = file.read_some(buffer)) {
    copy.write({buffer.data(), count});
    copied += count;
  }

  const FileStatus after = file_status(source);
  if (copied != after.size || after.modified != before.modified || after.identity != before.identity)
    throw SystemFailure(EBUSY);
  return before;
}

void finish_copy(const FileStatus& source, PendingFile& copy) {
  // A share may stamp the file again when it writes out what it has buffered.
  copy.descriptor().sync();
  set_modified_time(copy.path(), source.modified);
  ::fchmod(copy.descriptor().number(), source.permissions & kAccessPermissions);
}

bool copy_unless_taken(const Path& from, const Path& to) {
  if (try_file_status(to, Links::keep)) return false;
  PendingFile copy(to);
  copy_file_into(from, copy);
  return copy.commit_as_new(to);
}

bool respell_unless_taken(const Path& from, const Path& to) {
  if (rename_unless_taken(from, to)) return true;
  if (!is_one_entry(from, to)) return false;

  // The detour keeps the extension: should the power fail on the way, the next scan still finds the file.
  const Path detour = Path(from).replace_extension("~" + from.extension().native());
  if (!rename_unless_taken(from, detour)) return false;
  const auto go_back = [&] {
    if (!rename_unless_taken(detour, from)) throw SystemFailure(EEXIST);
  };
  try {
    if (rename_unless_taken(detour, to)) return true;
  } catch (const SystemFailure&) {
    go_back();
    throw;
  }
  // Still taken, so it is a hard link.
  go_back();
  return false;
}

}  // namespace grove
