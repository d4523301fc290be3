/*
 * Answers whether a root may be written and is mounted, and reaches its files without following
 * links. A file is reached in steps: the root's folder is opened, the parent folder is reached
 * beneath it, and the last name is examined there. The result keeps that folder open, so later
 * work goes through it and not through a path. The identity that the catalog stored is compared
 * either on reaching the file or on the opened descriptor, which also covers a swap in between.
 */
#include "volumes/root_guard.h"

#include "platform/files.h"
#include "volumes/volume_detection.h"

namespace grove {

bool root_exists(CatalogConnection& db, RootId root) {
  return db.query_value<bool>("SELECT 1 FROM root_folders WHERE id = ?1", {root}).has_value();
}

Failure read_only_error() {
  return Failure("Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.");
}

void ensure_root_writable(CatalogConnection& db, RootId root) {
  const auto read_only = db.query_value<bool>("SELECT read_only FROM root_folders WHERE id = ?1", {root});
  // No value means no such row, which is a different refusal from a root that is marked read-only.
  if (!read_only) fail("Verknüpfter Ordner nicht gefunden.");
  if (*read_only) throw read_only_error();
}

bool is_root_mounted(CatalogConnection& db, const MountTable& mounts, RootId root) {
  return mounted_root_folder(db, mounts, root).has_value();
}

std::optional<Path> mounted_root_folder(CatalogConnection& db, const MountTable& mounts, RootId root) {
  constexpr const char* kLocation = R"(
    SELECT r.volume_uuid, r.rel_path, v.last_mount_path
    FROM root_folders r JOIN volumes v ON v.volume_uuid = r.volume_uuid WHERE r.id = ?1)";
  const auto mounted_folder = [&](const Row& row) -> std::optional<Path> {
    const auto rel_path = row.get<std::string_view>(1);
    Path folder = join_rel_path(row.get<Path>(2), rel_path);
    if (!is_location_mounted(mounts, row.get<std::string_view>(0), rel_path, folder)) return std::nullopt;
    return folder;
  };
  // Folds two absences into one: no row for the root, and a row whose location is not mounted.
  return db.query_row(kLocation, {root}, mounted_folder).value_or(std::nullopt);
}

bool is_root_mounted(const MountTable& mounts, const Root& root) {
  return is_location_mounted(mounts, root.volume_uuid, root.rel_path, root.abs_path);
}

std::optional<CheckedFile> reach_root_file(const Path& root_folder, const Path& rel_path) {
  try {
    // The root's own folder was real when it was linked, as every mount path is: a link there now leads elsewhere.
    const OpenFolder root = OpenFolder::open(root_folder);
    const auto root_status = root.status(".");
    if (!root_status) return std::nullopt;
    // For "a/b.jpg" the folder "a" is held open and "b.jpg" is kept as a bare name, to be looked
    // up in it.
    CheckedFile found{.folder = root.reach(rel_path.parent_path()), .name = rel_path.filename()};
    const auto status = found.folder.status(found.name);
    if (!status || status->kind == FileKind::folder || status->kind == FileKind::other) return std::nullopt;
    // The status describes the link itself, not its target, so a link in the last place is caught
    // here; one further up fails in `reach`.
    if (status->kind == FileKind::link) throw outside_root_error();
    found.status = *status;
    found.root_device = root_status->identity.device;
    return found;
  } catch (const SystemFailure& failure) {
    // ELOOP tells of a link on the way, EXDEV of a way that leads out of the root. Any other
    // system failure is answered as none, a missing folder and a refused permission alike.
    if (failure.code() == ELOOP || failure.code() == EXDEV) throw outside_root_error();
    return std::nullopt;
  }
}

std::optional<CheckedFile> reach_catalogued_file(const Path& root_folder, const Path& rel_path,
                                                 const std::optional<FileIdentity>& known) {
  auto found = reach_root_file(root_folder, rel_path);
  // A missing file stays none, and only one with another identity throws, so callers can tell gone
  // from replaced.
  if (found && !is_catalogued_file(found->root_device, known, found->status.identity)) throw replaced_file_error();
  return found;
}

bool is_catalogued_file(std::uint64_t root_device, const std::optional<FileIdentity>& known,
                        const FileIdentity& found) {
  if (!known || *known == found) return true;
  // A disk mounted over a sub-folder since shows a device of its own, which is not the root's.
  return known->inode == found.inode && root_device == found.device && root_device != known->device;
}

std::optional<Descriptor> open_catalogued_file(const CheckedFile& file, const std::optional<FileIdentity>& known) {
  Descriptor opened;
  try {
    opened = file.folder.open_regular_file(file.name);
  } catch (const SystemFailure& failure) {
    // The folder is already open, so a link can only be in the place of the name itself.
    if (failure.code() == ELOOP) throw outside_root_error();
    throw;
  }
  // What counts is what was opened: the name may have been given to another file since it was reached.
  if (!is_catalogued_file(file.root_device, known, file_status(opened).identity)) return std::nullopt;
  return opened;
}

Descriptor open_root_file(const Path& root_folder, const Path& rel_path, const std::optional<FileIdentity>& known) {
  // Reached without comparing identities, because `open_catalogued_file` does so on the descriptor
  // that is then read.
  const auto reached = reach_root_file(root_folder, rel_path);
  if (!reached) throw SystemFailure(ENOENT);
  auto file = open_catalogued_file(*reached, known);
  if (!file) throw replaced_file_error();
  return std::move(*file);
}

Failure outside_root_error() {
  return Failure("Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.");
}

Failure replaced_file_error() {
  return Failure("Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.");
}

}  // namespace grove
