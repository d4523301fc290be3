#include "db/search_index.h"

namespace grove {

void reindex_asset_fts(CatalogConnection& db, AssetId id) {
  constexpr const char* kRemove = R"(
    INSERT INTO assets_fts (assets_fts, rowid, file_name, rel_path, camera_model, format_tag)
    SELECT 'delete', a.id, a.file_name, a.rel_path, COALESCE(m.camera_model, ''), a.format_tag
    FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id WHERE a.id = ?1)";
  ignoring_failure([&] { db.execute(kRemove, {id}); });
}

void insert_asset_fts_row(CatalogConnection& db, AssetId id) {
  constexpr const char* kAdd = R"(
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
    SELECT a.id, a.file_name, a.rel_path, COALESCE(m.camera_model, ''), a.format_tag
    FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id WHERE a.id = ?1)";
  db.execute(kAdd, {id});
}

}  // namespace grove
