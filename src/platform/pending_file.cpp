/*
 * Output is written under a temporary name beside its target and renamed once it is finished, so a
 * failed write leaves the target as it was. A `PendingFile` creates its temporary file on
 * construction, takes the bytes and is then committed; destroyed uncommitted, it removes the file.
 * Work on the disk goes either by path or through a held `OpenFolder`, and a set `folder_` picks
 * the second. The names carry the writer's process id, which the cleanup functions read back to
 * tell whether that process has ended.
 */
#include "platform/pending_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <limits>

#include "base/text.h"
#include "platform/folder_walk.h"

namespace grove {
namespace {

// Names are built from these marks and recognised by them. `writer_of` also spells ".tmp." and
// ".part" out in its first check, so a changed mark has to change there too.
constexpr std::string_view kTemporaryMark = "tmp";
constexpr std::string_view kParkedMark = "bak";
constexpr std::string_view kPartMark = "part";

// Atomic, because threads share it. It starts at 0 in each process, which is why the names hold
// the process id as well.
std::uint64_t next_number() {
  static std::atomic<std::uint64_t> counter = 0;
  return counter++;
}

// "/a/b.txt" with the mark "tmp", in process 70 at count 3, gives "/a/b.txt.tmp.70.3".
Path sibling_name(const Path& target, std::string_view mark) {
  return name_beside(target, target.filename().native(), fmt::format(".{}.{}.{}", mark, ::getpid(), next_number()));
}

Path temporary_name(const Path& target) {
  return sibling_name(target, kTemporaryMark);
}

/// The process that wrote a temporary or hidden part name: the number before the counter.
std::optional<std::int64_t> writer_of(std::string_view file_name) {
  // Most names are neither, and a scan asks of every one.
  if (file_name.find(".tmp.") == std::string_view::npos && !file_name.ends_with(".part")) return std::nullopt;
  const auto pieces = split(file_name, ".");
  // Three pieces are the suffix and at least one must be the name itself; `last<3>` relies on this
  // check too.
  if (pieces.size() < 4) return std::nullopt;
  const auto suffix = std::span(pieces).last<3>();
  // "b.txt.tmp.70.3" answers 70. The mark "bak" is not looked for, so a parked file has no writer
  // here and is never cleaned up as abandoned.
  if (suffix[0] == kTemporaryMark && parse_integer(suffix[2])) return parse_integer(suffix[1]);
  // Here the mark comes last: ".b.txt.70.3.part" answers 70.
  if (suffix[2] == kPartMark && file_name.starts_with('.') && parse_integer(suffix[1])) return parse_integer(suffix[0]);
  return std::nullopt;
}

// Signal 0 sends nothing and only asks whether the process exists. Just ESRCH counts as ended,
// since EPERM means that it runs under another user. Zero and negative numbers would address
// process groups, and the upper bound keeps the cast from changing the number.
bool has_ended(std::int64_t process) {
  // Where the number is taken again, the file waits for that process to end as well.
  return process > 0 && process <= std::numeric_limits<pid_t>::max() && ::kill(static_cast<pid_t>(process), 0) != 0 &&
         errno == ESRCH;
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
      // O_EXCL makes the check for a free name and the creation one step, so a file that is
      // already there is never opened or emptied.
      file_ = Descriptor::open(path_, O_RDWR | O_CREAT | O_EXCL, file_mode_for(readers_));
    } catch (const SystemFailure& failure) {
      if (failure.code() != EEXIST) throw;
    }
  }
}

PendingFile::PendingFile(const OpenFolder& folder, const Path& name, Durability durability, Readers readers)
    : PendingFile(folder, name, durability, temporary_name, readers) {}

// The folder is held a second time, so this object does not depend on how long the caller keeps
// its own. `target_` takes no part in the commit on this route; `target_name_` does.
PendingFile::PendingFile(const OpenFolder& folder, const Path& name, Durability durability, Naming naming,
                         Readers readers)
    : target_(folder.path() / name),
      durability_(durability),
      readers_(readers),
      folder_(folder.again()),
      target_name_(name) {
  while (!file_.is_open()) {
    temporary_name_ = naming(name);
    try {
      file_ = folder_->create_file(temporary_name_, file_mode_for(readers_));
    } catch (const SystemFailure& failure) {
      if (failure.code() != EEXIST) throw;
    }
  }
  // Lasts as long as `folder_`, through whose descriptor it leads.
  path_ = folder_->reaching_name(temporary_name_);
}

PendingFile::~PendingFile() {
  if (committed_) return;
  if (folder_) {
    // A destructor must not throw, so a failed removal is swallowed. `folder_` is still open here,
    // as members go after this body.
    ignoring_failure([&] { folder_->remove(temporary_name_); });
  } else {
    ::unlink(path_.c_str());
  }
}

void PendingFile::commit_replacing() {
  // An empty function tells the overload to rename by the two names within the held folder.
  commit_replacing(folder_ ? Replacing() : Replacing([](const Path& finished, const Path& target) {
    replace_file_atomically(finished, target);
  }));
}

void PendingFile::commit_replacing(const Replacing& replace) {
  // Best effort: exFAT and some shares have no permissions to set.
  const auto old = folder_ ? folder_->status(target_name_) : try_file_status(target_);
  // Skipped for a file with restricted readers, which the old file's permissions could open to
  // others.
  if (old && old->kind == FileKind::regular && readers_ == Readers::usual) ::fchmod(file_.number(), old->permissions);
  // Before the rename: otherwise a crash could leave the target's name on content that never
  // reached the disk.
  if (durability_ == Durability::synced) file_.sync();
  if (folder_ && !replace) {
    replace_file_atomically(*folder_, temporary_name_, target_name_);
  } else {
    replace(path_, folder_ ? folder_->reaching_name(target_name_) : target_);
  }
  // Set once the temporary name is gone, and before the folder is synced: if that fails, the
  // destructor must not remove anything under the old name.
  committed_ = true;
  if (durability_ != Durability::synced) return;
  if (folder_) {
    folder_->sync();
  } else {
    sync_folder(target_.parent_path());
  }
}

bool PendingFile::commit_as_new(const Path& name) {
  if (durability_ == Durability::synced) file_.sync();
  // When the name is taken, `committed_` stays false and the temporary file stays in place, ready
  // for the next name.
  committed_ = folder_ ? folder_->rename_no_replace(temporary_name_, name) : rename_unless_taken(path_, name);
  if (!committed_ || durability_ != Durability::synced) return committed_;
  if (folder_) {
    folder_->sync();
  } else {
    // The folder of `name`, not of `target_`: the two may differ.
    sync_folder(name.parent_path());
  }
  return committed_;
}

Path name_beside(const Path& target, std::string_view name, std::string_view suffix) {
  // Only the name is cut, so the suffix stays recognisable. With a NAME_MAX of 255 and the 9 bytes
  // of ".tmp.70.3", 246 bytes are left for the name. The suffix must not exceed NAME_MAX, or the
  // unsigned subtraction wraps.
  return target.parent_path() / fmt::format("{}{}", truncate_utf8(name, NAME_MAX - suffix.size()), suffix);
}

bool is_unfinished_output(std::string_view file_name) {
  const auto pieces = split(file_name, ".");
  if (pieces.size() < 4) return false;
  const auto suffix = std::span(pieces).last<3>();
  return (suffix[0] == kTemporaryMark || suffix[0] == kParkedMark) && parse_integer(suffix[1]) &&
         parse_integer(suffix[2]);
}

bool is_own_output_name(std::string_view file_name) {
  // The first test covers temporary and parked names, the second adds the hidden parts.
  return is_unfinished_output(file_name) || writer_of(file_name).has_value();
}

Path hidden_part_name(const Path& target) {
  return name_beside(target, "." + target.filename().native(),
                     fmt::format(".{}.{}.{}", ::getpid(), next_number(), kPartMark));
}

bool is_abandoned_output(std::string_view file_name) {
  const auto writer = writer_of(file_name);
  return writer && has_ended(*writer);
}

bool remove_if_abandoned(const Path& file) {
  if (!is_abandoned_output(file.filename().native())) return false;
  // The link itself is judged, and as it is no regular file it stays.
  const auto status = try_file_status(file, Links::keep);
  return status && status->kind == FileKind::regular && ::unlink(file.c_str()) == 0;
}

void remove_abandoned_files(const Path& folder) {
  const auto names = ignoring_failure([&] { return list_folder(folder); });
  for (const std::string& name : names.value_or(std::vector<std::string>())) remove_if_abandoned(folder / name);
}

bool remove_if_abandoned(const OpenFolder& folder, const Path& name) {
  if (!is_abandoned_output(name.native())) return false;
  const auto status = folder.status(name);
  return status && status->kind == FileKind::regular && ignoring_failure([&] { folder.remove(name); });
}

void remove_abandoned_files(const OpenFolder& folder, const std::function<bool(const FileStatus&)>& spare) {
  const auto names = ignoring_failure([&] { return folder.names(); });
  for (const std::string& name : names.value_or(std::vector<std::string>())) {
    if (spare && is_abandoned_output(name)) {
      const auto status = folder.status(name);
      // A file that has vanished is passed over, and a `spare` that fails counts as a yes.
      if (!status || ignoring_failure([&] { return spare(*status); }).value_or(true)) continue;
    }
    remove_if_abandoned(folder, name);
  }
}

void replace_file_atomically(const Path& finished, const Path& target) {
  try {
    rename_replacing(finished, target);
  } catch (const SystemFailure&) {
    // Only a file is ever moved aside, never a folder.
    const Path parked = sibling_name(target, kParkedMark);
    // `throw` passes on the failure of the first rename. The target is moved aside only to a free
    // name, so no earlier parked file is overwritten.
    if (!is_file(target) || !is_file(finished) || !rename_unless_taken(target, parked)) throw;
    replace_parked_file(target, parked, [&] { rename_replacing(finished, target); });
  }
}

void replace_file_atomically(const OpenFolder& folder, const Path& finished, const Path& target) {
  try {
    folder.rename_replacing(finished, target);
  } catch (const SystemFailure&) {
    const Path parked = sibling_name(target, kParkedMark);
    const auto is_regular = [&](const Path& name) {
      const auto status = folder.status(name);
      return status && status->kind == FileKind::regular;
    };
    if (!is_regular(target) || !is_regular(finished) || !folder.rename_no_replace(target, parked)) throw;
    try {
      folder.rename_replacing(finished, target);
    } catch (const Failure&) {
      // If even this fails, the old content stays under its parked name, and the caller still gets
      // the failure that matters.
      ignoring_failure([&] { folder.rename_replacing(parked, target); });
      throw;
    }
    // The new file is in place by now, so a leftover parked file does not turn success into
    // failure.
    ignoring_failure([&] { folder.remove(parked); });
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
