#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kTemporaryMark = "tmp";
constexpr std::string_view kParkedMark = "bak";

Path sibling_name(const Path& target, std::string_view mark) {
  static std::atomic<std::uint64_t> counter = 0;
  return name_beside(target, target.filename().native(), fmt::format(".{}.{}.{}", mark, ::getpid(), counter++));
}

Path temporary_name(const Path& target) {
  return sibling_name(target, kTemporaryMark);
}

}  // namespace

PendingFile::PendingFile(Path target, Durability durability, Readers readers)
    : PendingFile(std::move(target), durability, temporary_name, readers) {}

PendingFile::PendingFile(Path target, Durability durability, Naming naming, Readers readers)
    : target_(std::move(target)), durability_(durability), readers_(readers) {
  // A crashed run with the same process id may have left its names behind.
  while (!file_.is_open()) {
    path_ = naming(target_);
    try {
      file_ = Descriptor::open(path_, O_RDWR | O_CREAT | O_EXCL, file_mode_for(readers_));
    } catch (const SystemFailure& failure) {
      if (failure.code() != EEXIST) throw;
    }
  }
}

PendingFile::~PendingFile() {
  if (!committed_) ::unlink(path_.c_str());
}

void PendingFile::commit_replacing() {
  commit_replacing(replace_file_atomically);
}

void PendingFile::commit_replacing(const Replacing& replace) {
  // Best effort: exFAT and some shares have no permissions to set.
  if (const auto old = try_file_status(target_); old && old->kind == FileKind::regular && readers_ == Readers::usual)
    ::fchmod(file_.number(), old->permissions);
  if (durability_ == Durability::synced) file_.sync();
  replace(path_, target_);
  committed_ = true;
  if (durability_ == Durability::synced) sync_folder(target_.parent_path());
}

bool PendingFile::commit_as_new(const Path& name) {
  if (durability_ == Durability::synced) file_.sync();
  committed_ = rename_unless_taken(path_, name);
  if (committed_ && durability_ == Durability::synced) sync_folder(name.parent_path());
  return committed_;
}

Path name_beside(const Path& target, std::string_view name, std::string_view suffix) {
  return target.parent_path() / fmt::format("{}{}", truncate_utf8(name, NAME_MAX - suffix.size()), suffix);
}

bool is_unfinished_output(std::string_view file_name) {
  const auto pieces = split(file_name, ".");
  if (pieces.size() < 4) return false;
  const auto suffix = std::span(pieces).last<3>();
  return (suffix[0] == kTemporaryMark || suffix[0] == kParkedMark) && parse_integer(suffix[1]) &&
         parse_integer(suffix[2]);
}

void replace_file_atomically(const Path& finished, const Path& target) {
  try {
    rename_replacing(finished, target);
  } catch (const SystemFailure&) {
    // Only a file is ever moved aside, never a folder.
    const Path parked = sibling_name(target, kParkedMark);
    if (!is_file(target) || !is_file(finished) || !rename_unless_taken(target, parked)) throw;
    replace_parked_file(target, parked, [&] { rename_replacing(finished, target); });
  }
}

void replace_parked_file(const Path& target, const Path& parked, const std::function<void()>& fill) {
  try {
    fill();
  } catch (const Failure&) {
    ignoring_failure([&] { rename_replacing(parked, target); });
    throw;
  }
  ignoring_failure([&] { remove_file(parked); });
}

void write_file_atomically(const Path& target, std::string_view bytes, Durability durability, Readers readers) {
  PendingFile file(target, durability, readers);
  file.write(bytes);
  file.commit_replacing();
}

}  // namespace grove
