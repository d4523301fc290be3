/*
 * Keeps the rows of `semantic_vectors` and the `semantic_done` mark in `ai_indexed`. The two are
 * independent: storing a vector does not mark the asset done, and deleting its vectors leaves the
 * mark set.
 */
#include "db/semantic_vectors.h"

namespace grove {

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
  // A new row starts with `faces_done` at 0; in an existing row only `semantic_done` changes.
  db.execute(R"(INSERT INTO ai_indexed (asset_id, faces_done, semantic_done) VALUES (?1, 0, 1)
                ON CONFLICT(asset_id) DO UPDATE SET semantic_done = 1)",
             {id});
}

}  // namespace grove
