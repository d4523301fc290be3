#include "db/search_index.h"

namespace grove {
namespace {

void remove_entries(CatalogConnection& db, std::string_view assets_column, const SqlValue& value) {
  constexpr const char* kRemove = R"(
    INSERT INTO assets_fts (assets_fts, rowid, file_name, rel_path, camera_model, format_tag)
    SELECT 'delete', a.id, a.file_name, a.rel_path, COALESCE(m.camera_model, ''), a.format_tag
    FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id WHERE a.{} = ?1 ORDER BY a.id)";
  ignoring_failure([&] { db.execute(fmt::format(kRemove, assets_column), {value}); });
}

}  // namespace

void reindex_asset_fts(CatalogConnection& db, AssetId id) {
  remove_entries(db, "id", id);
}

void remove_root_from_fts(CatalogConnection& db, RootId root) {
  remove_entries(db, "root_id", root);
}

void insert_asset_fts_row(CatalogConnection& db, AssetId id) {
  constexpr const char* kAdd = R"(
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
    SELECT a.id, a.file_name, a.rel_path, COALESCE(m.camera_model, ''), a.format_tag
    FROM assets a LEFT JOIN media_meta m ON m.asset_id = a.id WHERE a.id = ?1)";
  db.execute(kAdd, {id});
}

}  // namespace grove
