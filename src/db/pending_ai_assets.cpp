/*
 * Finds assets on online volumes that still await a step of indexing, or one asset by its id. All
 * three queries share one SELECT and one row reader and differ only in their condition.
 */
#include "db/pending_ai_assets.h"

namespace grove {
namespace {

// The left joins keep assets that have no metadata or no `ai_indexed` row; the conditions read
// such a missing row as not done.
std::string select_where(std::string_view condition) {
  constexpr std::string_view kSelect = R"(
    SELECT a.id, v.last_mount_path, r.rel_path, a.rel_path, a.media_type, m.duration_sec
    FROM assets a
    JOIN root_folders r ON r.id = a.root_id
    JOIN volumes v ON v.volume_uuid = r.volume_uuid
    LEFT JOIN media_meta m ON m.asset_id = a.id
    LEFT JOIN ai_indexed ai ON ai.asset_id = a.id
    WHERE a.is_missing = 0 AND v.is_online = 1 AND {}
    ORDER BY a.taken_at_epoch DESC)";
  return fmt::format(kSelect, condition);
}

// Reads columns by position, so it must change together with the SELECT list.
PendingAiAsset read_asset(const Row& row) {
  const Path root = join_rel_path(row.get<Path>(1), row.get<std::string_view>(2));
  const Path file = root / row.get<Path>(3);
  return {row.get<AssetId>(0), file.native(), row.get<std::string>(4), row.get<std::optional<double>>(5)};
}

}  // namespace

std::vector<PendingAiAsset> list_assets_pending_semantic(CatalogConnection& db) {
  return db.query_rows(select_where("COALESCE(ai.semantic_done, 0) = 0"), {}, read_asset);
}

std::vector<PendingAiAsset> list_assets_pending_faces(CatalogConnection& db) {
  return db.query_rows(select_where("a.media_type = 'image' AND COALESCE(ai.faces_done, 0) = 0"), {}, read_asset);
}

// Ignores whether the faces are done, but still gives nothing for a missing asset or an offline
// volume.
std::optional<PendingAiAsset> get_asset_face_source(CatalogConnection& db, AssetId id) {
  return db.query_row(select_where("a.id = ?1"), {id}, read_asset);
}

}  // namespace grove
