/*
 * Answers, from the `assets` table, which files of a root the catalog knows and in what state, and
 * flips their missing flag. A scan can load a whole root into a map or ask for a single file; both
 * ways yield a `KnownFile`. Nothing here opens a transaction, so a caller that marks many assets
 * wraps the calls in its own.
 */
#include "indexing/known_files.h"

#include "db/asset_paths.h"

namespace grove {

KnownFiles load_known_files(CatalogConnection& db, RootId root) {
  constexpr const char* kFiles =
      "SELECT rel_path, id, file_size, mtime_epoch, thumb_ready, is_missing, file_device, file_inode FROM assets "
      "WHERE root_id = ?1";
  KnownFiles known;
  for (Statement rows = db.prepare(kFiles, {root}); rows.step();) {
    // A row that cannot be read is left out and the load goes on; its file then looks unknown to
    // the caller. A failure of `step` itself still ends the load.
    ignoring_failure([&] {
      KnownFile file;
      rows.read_into(1, file.id, file.file_size, file.mtime_epoch, file.thumb_ready, file.is_missing);
      file.identity = read_file_identity(rows, 6);
      known.emplace(rows.get<std::string_view>(0), file);
    });
  }
  return known;
}

std::optional<KnownFile> lookup_unchanged_asset(CatalogConnection& db, RootId root, std::string_view rel_path,
                                                std::int64_t file_size, Epoch mtime_epoch, FileIdentity identity) {
  // Size and time are compared in the query, so a changed file gives no row, just like an unknown
  // one.
  constexpr const char* kFile = R"(
    SELECT id, thumb_ready, is_missing, file_device, file_inode FROM assets
    WHERE root_id = ?1 AND rel_path = ?2 AND file_size = ?3 AND mtime_epoch = ?4)";
  const auto known = db.query_row(kFile, {root, rel_path, file_size, mtime_epoch}, [&](const Row& row) {
    return KnownFile{row.get<AssetId>(0), file_size,        mtime_epoch,
                     row.get<bool>(1),    row.get<bool>(2), read_file_identity(row, 3)};
  });
  if (known && is_other_file(known->identity, identity)) return std::nullopt;
  return known;
}

bool has_asset_at(CatalogConnection& db, RootId root, std::string_view rel_path) {
  return db.query_value<bool>("SELECT 1 FROM assets WHERE root_id = ?1 AND rel_path = ?2", {root, rel_path})
      .has_value();
}

bool is_other_file(const std::optional<FileIdentity>& known, const FileIdentity& found) {
  // Without a stored identity the answer is false. Known inode 7 against found 7 is the same file
  // even on another device number; against 8 it is another.
  return known && known->inode != found.inode;
}

std::vector<Path> list_moving_files(CatalogConnection& db) {
  constexpr const char* kEnds = R"(
    SELECT json_extract(value, '$.from') FROM app_meta WHERE key GLOB 'moving:*'
    UNION ALL SELECT json_extract(value, '$.to') FROM app_meta WHERE key GLOB 'moving:*')";
  return db.query_values<Path>(kEnds);
}

bool mark_asset_missing(CatalogConnection& db, RootId root, std::string_view rel_path) {
  // The test for `is_missing = 0` keeps an already missing asset out of the row count, so a second
  // call answers false.
  return db.execute("UPDATE assets SET is_missing = 1 WHERE root_id = ?1 AND rel_path = ?2 AND is_missing = 0",
                    {root, rel_path}) > 0;
}

void clear_asset_missing(CatalogConnection& db, AssetId asset) {
  db.execute("UPDATE assets SET is_missing = 0 WHERE id = ?1", {asset});
}

void set_root_last_scanned(CatalogConnection& db, RootId root, Epoch time) {
  db.execute("UPDATE root_folders SET last_scanned_at = ?1 WHERE id = ?2", {time, root});
}

}  // namespace grove
