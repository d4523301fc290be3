#include "volumes/root_guard.h"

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
  if (!read_only) fail("Verknüpfter Ordner nicht gefunden.");
  if (*read_only) throw read_only_error();
}

bool is_root_mounted(CatalogConnection& db, const MountTable& mounts, RootId root) {
  constexpr const char* kLocation = R"(
    SELECT r.volume_uuid, r.rel_path, v.last_mount_path
    FROM root_folders r JOIN volumes v ON v.volume_uuid = r.volume_uuid WHERE r.id = ?1)";
  const auto is_mounted = [&](const Row& row) {
    const auto rel_path = row.get<std::string_view>(1);
    return is_location_mounted(mounts, row.get<std::string_view>(0), rel_path,
                               join_rel_path(row.get<Path>(2), rel_path));
  };
  return db.query_row(kLocation, {root}, is_mounted).value_or(false);
}

bool is_root_mounted(const MountTable& mounts, const Root& root) {
  return is_location_mounted(mounts, root.volume_uuid, root.rel_path, root.abs_path);
}

}  // namespace grove
