/*
 * Reads the linked root folders, their mirrors and their places on disk. A location is stored as a
 * volume and a path relative to it, and the absolute path is put together on reading from the
 * volume's last mount path. The functions that return a `Root` share one query text and one row
 * reader, and differ in whether they count assets and how they treat failures.
 */
#include "db/roots.h"

namespace grove {
namespace {

/// With `kAssetCount`, or 0, in its place.
constexpr std::string_view kRootQuery = R"(
  SELECT r.id, r.volume_uuid, v.label, v.is_online, r.rel_path, r.display_name, r.read_only, r.xmp_mode,
         r.last_scanned_at, {}, v.last_mount_path, r.exclude_patterns
  FROM root_folders r JOIN volumes v ON v.volume_uuid = r.volume_uuid)";
// INDEXED BY makes the statement fail if the index is gone or cannot serve it. The index is
// partial, so `is_missing = 0` has to stay in the condition, and renaming `idx_assets_counts` in
// the schema means renaming it here.
constexpr std::string_view kAssetCount = R"(
  (SELECT COUNT(*) FROM assets a INDEXED BY idx_assets_counts
   WHERE a.root_id = r.id AND a.is_missing = 0 AND a.is_archived = 0))";

// Takes the columns by position, so their order has to match the SELECT list of `kRootQuery`.
Root read_root_row(const Row& row) {
  Root root;
  Path mount_path;
  std::string patterns;
  row.read_into(0, root.id, root.volume_uuid, root.volume_label, root.is_online, root.rel_path, root.display_name,
                root.read_only, root.xmp_mode, root.last_scanned_at, root.asset_count, mount_path, patterns);
  root.abs_path = join_rel_path(mount_path, root.rel_path);
  // Patterns that cannot be parsed leave the list empty, and the root is still returned.
  ignoring_failure([&] { root.exclude_patterns = from_json_text<std::vector<std::string>>(patterns); });
  return root;
}

std::vector<Mirror> list_root_mirrors(CatalogConnection& db, const Root& root) {
  constexpr const char* kMirrors = R"(
    SELECT m.id, m.root_id, m.volume_uuid, v.label, m.rel_path, v.is_online, m.is_primary, v.last_mount_path
    FROM root_folder_mirrors m JOIN volumes v ON v.volume_uuid = m.volume_uuid
    WHERE m.root_id = ?1 ORDER BY m.is_primary DESC, m.id)";
  return db.query_rows(kMirrors, {root.id}, [&](const Row& row) {
    Mirror mirror;
    Path mount_path;
    row.read_into(0, mirror.id, mirror.root_id, mirror.volume_uuid, mirror.volume_label, mirror.rel_path,
                  mirror.is_online, mirror.is_primary, mount_path);
    mirror.abs_path = join_rel_path(mount_path, mirror.rel_path);
    // A mirror is active when volume and relative path both equal the root's own. The same
    // `rel_path` on another volume is a different copy.
    mirror.is_active = mirror.volume_uuid == root.volume_uuid && mirror.rel_path == root.rel_path;
    return mirror;
  });
}

}  // namespace

std::vector<Root> list_root_folders(CatalogConnection& db) {
  auto roots =
      db.query_rows(fmt::format("{} ORDER BY r.display_name COLLATE NOCASE", fmt::format(kRootQuery, kAssetCount)), {},
                    read_root_row);
  // A failure costs this root its mirrors, not the caller the whole list. The lookups of a single
  // root let it through.
  for (Root& root : roots) ignoring_failure([&] { root.mirrors = list_root_mirrors(db, root); });
  return roots;
}

std::optional<Root> get_root_folder(CatalogConnection& db, RootId id) {
  auto root =
      db.query_row(fmt::format("{} WHERE r.id = ?1", fmt::format(kRootQuery, kAssetCount)), {id}, read_root_row);
  if (root) root->mirrors = list_root_mirrors(db, *root);
  return root;
}

std::optional<Root> get_uncounted_root_folder(CatalogConnection& db, RootId id) {
  auto root = db.query_row(fmt::format("{} WHERE r.id = ?1", fmt::format(kRootQuery, 0)), {id}, read_root_row);
  if (root) root->mirrors = list_root_mirrors(db, *root);
  return root;
}

std::vector<Path> list_root_locations(CatalogConnection& db) {
  // UNION drops duplicate rows, so a root served from one of its own mirrors yields that folder
  // once.
  constexpr const char* kLocations = R"(
    SELECT v.last_mount_path, r.rel_path FROM root_folders r JOIN volumes v ON v.volume_uuid = r.volume_uuid
    UNION
    SELECT v.last_mount_path, m.rel_path FROM root_folder_mirrors m JOIN volumes v ON v.volume_uuid = m.volume_uuid)";
  std::vector<Path> locations;
  for (Statement rows = db.prepare(kLocations); rows.step();)
    locations.push_back(join_rel_path(rows.get<Path>(0), rows.get<std::string_view>(1)));
  return locations;
}

std::vector<RootLocation> list_read_only_roots(CatalogConnection& db) {
  // The LEFT JOIN keeps a read-only root whose volume has no row, which an inner join would
  // silently leave out.
  constexpr const char* kReadOnlyRoots = R"(
    SELECT r.display_name, v.last_mount_path, r.rel_path
    FROM root_folders r LEFT JOIN volumes v ON v.volume_uuid = r.volume_uuid
    WHERE r.read_only != 0 ORDER BY r.display_name COLLATE NOCASE)";
  std::vector<RootLocation> roots;
  for (Statement rows = db.prepare(kReadOnlyRoots); rows.step();) {
    roots.push_back({rows.get<std::string>(0), join_rel_path(rows.get<Path>(1), rows.get<std::string_view>(2))});
  }
  return roots;
}

}  // namespace grove
