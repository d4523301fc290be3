/*
 * Turns the chosen path, or a mail export's need for a place of its own, into a folder held open
 * and, for a ZIP, the path of an archive in it. Loose files and archives share
 * `resolve_folder_target`. A mail gets a fresh subfolder of a private cache folder, from which old
 * ones are removed first. A dated archive name is picked after the folder is open, since it
 * depends on what lies there.
 */
#include "export/export_target.h"

#include <sys/stat.h>

#include "base/text.h"
#include "export/file_names.h"
#include "export/timestamps.h"
#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/folder_walk.h"
#include "volumes/output_folder.h"

namespace grove {
namespace {

constexpr std::string_view kMailFolderName = "Tolvek_frameGrove_mail";
constexpr Epoch kMailLifetime = kSecondsPerDay;

bool names_archive(const Path& path) {
  // An existing folder called "fotos.zip" is still taken as a folder.
  return to_ascii_lower(file_extension(path).value_or("")) == "zip" && !is_folder(path);
}

Path dated_archive_path(const OpenFolder& folder) {
  const std::string today = date_stamp(to_local_time(now_epoch()).value_or(CivilTime()));
  // A second archive on the same day gets "_2" before its extension while the first is still
  // there.
  return unique_output_path(folder, {"Tolvek_frameGrove_Export_" + today, "zip"});
}

Path private_mail_folder() {
  const auto cache = user_cache_folder();
  if (!cache) throw SystemFailure(ENOENT);
  Path folder = *cache / kMailFolderName;
  create_folders(folder);
  // Cleaning through a link would delete whatever it points at.
  if (file_status(folder, Links::keep).kind != FileKind::folder) throw SystemFailure(ENOTDIR);
  // Follows the check because chmod goes through links. It also narrows a folder that already
  // existed with wider rights.
  system_call([&] { return ::chmod(folder.c_str(), S_IRWXU); });
  return folder;
}

void remove_old_mails(const Path& mail_folder) {
  const Epoch now = now_epoch();
  walk_folder(mail_folder, [&](const Path& entry, FileKind) {
    const auto status = try_file_status(entry, Links::keep);
    std::error_code ignored;
    // One that cannot be removed is left for a later mail export, so that it does not stop this
    // one.
    if (status && now - status->modified.seconds > kMailLifetime) std::filesystem::remove_all(entry, ignored);
    return WalkStep::skip;
  });
}

Path new_mail_subfolder() {
  const Path mail_folder = private_mail_folder();
  remove_old_mails(mail_folder);
  Path folder = mail_folder / fmt::format("mail_{}", now_milliseconds());
  create_folders(folder);
  return folder;
}

std::shared_ptr<const OpenFolder> held_open(const Path& folder) {
  return std::make_shared<const OpenFolder>(open_output_folder(folder));
}

}  // namespace

ExportTarget resolve_folder_target(const Path& chosen) {
  // "/x/out.zip" gives "/x", while "/x" stays as it is.
  const Path folder = names_archive(chosen) ? chosen.parent_path() : chosen;
  return {folder, std::nullopt, with_prefix("Zielordner Fehler: ", [&] { return held_open(folder); })};
}

ExportTarget resolve_zip_target(const Path& chosen) {
  if (chosen.empty()) fail("Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.");
  ExportTarget target = resolve_folder_target(chosen);
  // Equal paths mean that `chosen` was taken as the folder and names no archive. For "/x/out.zip"
  // the folder is "/x", so the chosen path itself is the archive.
  target.archive = target.folder == chosen ? dated_archive_path(*target.held) : chosen;
  return target;
}

ExportTarget prepare_mail_target(bool as_archive) {
  ExportTarget target;
  with_prefix("Temporärer E-Mail-Ordner Fehler: ", [&] {
    target.folder = new_mail_subfolder();
    // The cache folder's path may hold a link of the user's own.
    target.held = held_open(normalize_path(target.folder));
  });
  if (as_archive) target.archive = dated_archive_path(*target.held);
  return target;
}

}  // namespace grove
