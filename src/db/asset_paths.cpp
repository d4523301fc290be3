#include "db/asset_paths.h"

#include <algorithm>
#include <array>

#include "db/search_index.h"
#include "db/transaction.h"

namespace grove {

AssetPlace place_in_root(RootId root, const Path& rel_path) {
  return {root, rel_path, rel_path.parent_path(), rel_path.filename()};
}

namespace {

/// The update of a place that names only the root, the folder and the missing mark where they change. SQLite rewrites
/// every index that holds a column that an update names, and every partial index whose condition does: named
/// unchanged, they cost a rename twenty pages of the catalog's log in place of two.
std::string place_update(CatalogConnection& db, AssetId id, const AssetPlace& place) {
  constexpr const char* kCurrent = "SELECT root_id IS ?1, rel_dir IS ?2, is_missing = 0 FROM assets WHERE id = ?3";
  const auto kept = db.query_row(kCurrent, {place.root_id, place.rel_dir, id}, [](const Row& row) {
    return std::array{row.get<bool>(0), row.get<bool>(1), row.get<bool>(2)};
  });
  const std::array<bool, 3> same = kept.value_or(std::array{false, false, false});
  return fmt::format("UPDATE assets SET rel_path = ?2, file_name = ?4{}{}{} WHERE id = ?5",
                     same[0] ? "" : ", root_id = ?1", same[1] ? "" : ", rel_dir = ?3",
                     same[2] ? "" : ", is_missing = 0");
}

}  // namespace

void update_asset_path_tx(CatalogConnection& db, AssetId id, const AssetPlace& place) {
  with_immediate_transaction(db, [&] {
    reindex_asset_fts(db, id);
    with_prefix("Pfad-Update in DB fehlgeschlagen: ", [&] {
      db.execute(place_update(db, id, place), {place.root_id, place.rel_path, place.rel_dir, place.file_name, id});
    });
    with_prefix("FTS-Update fehlgeschlagen: ", [&] { insert_asset_fts_row(db, id); });
  });
}

std::optional<FileIdentity> read_file_identity(const Row& row, int first) {
  // SQLite's integers are signed: the bits of a large device or inode number come back as they went in.
  const auto device = row.get<std::optional<std::int64_t>>(first);
  const auto inode = row.get<std::optional<std::int64_t>>(first + 1);
  if (!device || !inode) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(*device), static_cast<std::uint64_t>(*inode)};
}

std::optional<FileIdentity> select_file_identity(CatalogConnection& db, AssetId id) {
  const auto read = [](const Row& row) { return read_file_identity(row, 0); };
  return db.query_row("SELECT file_device, file_inode FROM assets WHERE id = ?1", {id}, read).value_or(std::nullopt);
}

bool has_asset_as(CatalogConnection& db, const FileStatus& file) {
  constexpr const char* kFile =
      "SELECT 1 FROM assets WHERE file_inode = ?1 AND file_device = ?2 AND file_size = ?3 AND mtime_epoch = ?4 LIMIT 1";
  const auto mtime_epoch = std::max<Epoch>(file.modified.seconds, 0);
  return db
      .query_value<bool>(
          kFile, {static_cast<std::int64_t>(file.identity.inode), static_cast<std::int64_t>(file.identity.device),
                  static_cast<std::int64_t>(file.size), mtime_epoch})
      .has_value();
}

std::function<bool(const FileStatus&)> spare_catalogued_files(Catalog& catalog) {
  return [&catalog](const FileStatus& file) { return has_asset_as(*catalog.lock(), file); };
}

void store_file_identity(CatalogConnection& db, AssetId id, const std::optional<FileIdentity>& identity) {
  constexpr const char* kStore = "UPDATE assets SET file_device = ?1, file_inode = ?2 WHERE id = ?3";
  if (!identity) {
    db.execute(kStore, {std::nullopt, std::nullopt, id});
    return;
  }
  db.execute(kStore, {static_cast<std::int64_t>(identity->device), static_cast<std::int64_t>(identity->inode), id});
}

}  // namespace grove
