#include "export/part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "base/text.h"
#include "export/timestamps.h"
#include "platform/file_transfer.h"

namespace grove {

Path temp_part_path(const Path& target) {
  const std::string name = "." + target.filename().native();
  const std::string suffix = fmt::format(".{}.{}.part", ::getpid(), now_milliseconds());
  return target.parent_path() / (std::string(truncate_utf8(name, NAME_MAX - suffix.size())) + suffix);
}

PartFile::PartFile(Path target)
    : target_(std::move(target)),
      path_(temp_part_path(target_)),
      file_(with_prefix("ZIP-Datei konnte nicht erstellt werden: ",
                        [&] { return Descriptor::open(path_, O_RDWR | O_CREAT | O_EXCL); })) {}

PartFile::~PartFile() {
  ::unlink(path_.c_str());
}

void PartFile::put_in_place() {
  // Best effort: exFAT and some shares have no permissions to set.
  if (const auto old = try_file_status(target_); old && old->kind == FileKind::regular)
    ::fchmod(file_.number(), old->permissions);
  with_prefix("ZIP-Archiv Schreibfehler: ", [&] { file_.sync(); });
  if (!ignoring_failure([&] { rename_replacing(path_, target_); })) put_in_place_with_backup();
  sync_folder(target_.parent_path());
}

void PartFile::put_in_place_with_backup() const {
  const Path backup = temp_part_path(target_).replace_extension("bak");
  const bool has_backup = is_file(target_);
  if (has_backup)
    with_prefix("Bestehende ZIP-Datei konnte nicht gesichert werden: ", [&] { rename_replacing(target_, backup); });
  try {
    with_prefix("ZIP-Datei konnte nicht gespeichert werden: ", [&] { rename_or_copy(); });
  } catch (const Failure&) {
    if (has_backup) ignoring_failure([&] { rename_replacing(backup, target_); });
    throw;
  }
  if (has_backup) ignoring_failure([&] { remove_file(backup); });
}

void PartFile::rename_or_copy() const {
  try {
    rename_replacing(path_, target_);
  } catch (const Failure& refusal) {
    with_prefix(fmt::format("{} / ", refusal.what()), [&] { copy_without_renaming(file_, target_); });
  }
}

}  // namespace grove
