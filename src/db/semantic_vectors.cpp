#include "db/semantic_vectors.h"

namespace grove {

std::vector<PendingAiAsset> list_assets_pending_semantic(CatalogConnection& db) {
  constexpr std::string_view kSql = R"(
    SELECT a.id, v.last_mount_path, r.rel_path, a.rel_path, a.media_type, m.duration_sec
    FROM assets a
    JOIN root_folders r ON r.id = a.root_id
    JOIN volumes v ON v.volume_uuid = r.volume_uuid
    LEFT JOIN media_meta m ON m.asset_id = a.id
    LEFT JOIN ai_indexed ai ON ai.asset_id = a.id
    WHERE a.is_missing = 0 AND v.is_online = 1 AND COALESCE(ai.semantic_done, 0) = 0
    ORDER BY a.taken_at_epoch DESC)";
  return db.query_rows(kSql, {}, [](const Row& row) {
    const Path root = join_rel_path(row.get<Path>(1), row.get<std::string_view>(2));
    return PendingAiAsset{row.get<AssetId>(0), root / row.get<Path>(3), row.get<std::string>(4),
                          row.get<std::optional<double>>(5)};
  });
}

void store_semantic_vector(CatalogConnection& db, AssetId id, std::optional<double> timestamp_sec,
                           std::span<const float> vector) {
  // Two image vectors do no harm: ranking counts an asset once.
  if (!timestamp_sec) {
    ignoring_failure(
        [&] { db.execute("DELETE FROM semantic_vectors WHERE asset_id = ?1 AND timestamp_sec IS NULL", {id}); });
  }
  db.execute("INSERT INTO semantic_vectors (asset_id, timestamp_sec, vector) VALUES (?1, ?2, ?3)",
             {id, timestamp_sec, embedding_as_blob(vector)});
}

void delete_semantic_vectors(CatalogConnection& db, AssetId id) {
  db.execute("DELETE FROM semantic_vectors WHERE asset_id = ?1", {id});
}

void mark_semantic_done(CatalogConnection& db, AssetId id) {
  db.execute(R"(INSERT INTO ai_indexed (asset_id, faces_done, semantic_done) VALUES (?1, 0, 1)
                ON CONFLICT(asset_id) DO UPDATE SET semantic_done = 1)",
             {id});
}

}  // namespace grove
