/*
 * Keeps the archive in the catalog: a tree of folders, and two columns on each asset that say
 * whether it is archived and where it is filed. The statements here keep those columns in step,
 * since filing an asset also archives it and restoring it clears its folder. Changes to assets run
 * as one batch, and folder moves are checked for cycles before they are written.
 */
#include "db/archive.h"

#include "base/text.h"
#include "db/asset_batch.h"
#include "db/folder_cycles.h"

namespace grove {

std::vector<ArchiveFolder> list_archive_folders(CatalogConnection& db) {
  // The plus keeps the planner off the index of all archived assets, which it would walk once for each folder.
  constexpr const char* kFolders = R"(
    SELECT f.id, f.name, f.parent_id, f.created_at,
           (SELECT COUNT(*) FROM assets a
            WHERE a.archive_folder_id = f.id AND a.is_missing = 0 AND +a.is_archived = 1)
    FROM archive_folders f ORDER BY f.name COLLATE NOCASE)";
  return db.query_rows(kFolders, {}, [](const Row& row) {
    ArchiveFolder folder;
    // Columns are read by position, so this order must match the SELECT above, with the count
    // last.
    row.read_into(0, folder.id, folder.name, folder.parent_id, folder.created_at, folder.asset_count);
    return folder;
  });
}

ArchiveFolder insert_archive_folder(CatalogConnection& db, std::string_view name,
                                    std::optional<ArchiveFolderId> parent) {
  // Filled before the insert and returned without reading the row back, so the stored time and the
  // returned one come from a single call to the clock.
  ArchiveFolder folder{.name = std::string(trim(name)), .parent_id = parent, .created_at = now_epoch()};
  if (folder.name.empty()) fail("Ordnername darf nicht leer sein.");
  folder.id =
      db.insert<ArchiveFolderId>("INSERT INTO archive_folders (name, parent_id, created_at) VALUES (?1, ?2, ?3)",
                                 {folder.name, parent, folder.created_at});
  return folder;
}

void move_archive_folder(CatalogConnection& db, ArchiveFolderId id, std::optional<ArchiveFolderId> parent) {
  // An empty parent equals no id, so a move to the top level passes both checks.
  if (parent == id) fail("Ein Ordner kann nicht sein eigener Unterordner sein.");
  if (parent && would_close_cycle(db, "archive_folders", id.value, parent->value))
    fail("Zyklische Ordnerstruktur nicht erlaubt.");
  db.execute("UPDATE archive_folders SET parent_id = ?1 WHERE id = ?2", {parent, id});
}

void delete_archive_folder(CatalogConnection& db, ArchiveFolderId id) {
  db.execute("DELETE FROM archive_folders WHERE id = ?1", {id});
}

std::int64_t set_archived_tx(CatalogConnection& db, std::span<const AssetId> assets, bool archived) {
  // Leaves archive_folder_id alone, so an asset that is already filed keeps its folder when it is
  // archived again.
  constexpr const char* kArchive = "UPDATE assets SET is_archived = 1 WHERE id = ?1";
  // Both columns change in one statement, so no restored asset keeps pointing to an archive
  // folder.
  constexpr const char* kRestore = "UPDATE assets SET is_archived = 0, archive_folder_id = NULL WHERE id = ?1";
  return execute_for_each_asset(db, archived ? kArchive : kRestore, assets);
}

std::int64_t assign_archive_folder_tx(CatalogConnection& db, std::span<const AssetId> assets,
                                      std::optional<ArchiveFolderId> folder) {
  // With NULL for ?2 the asset is archived and taken out of its former folder. With an unknown
  // folder EXISTS is false, so the asset keeps both columns and adds 0 to the answer.
  constexpr const char* kFile = R"(
    UPDATE assets SET is_archived = 1, archive_folder_id = ?2
    WHERE id = ?1 AND (?2 IS NULL OR EXISTS (SELECT 1 FROM archive_folders WHERE id = ?2)))";
  return execute_for_each_asset(db, kFile, assets, {folder});
}

}  // namespace grove
