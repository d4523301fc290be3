/*
 * Deletes an asset's row with all that depends on it, working from a list of its faces read
 * beforehand, because those rows go when the asset does. The database work is one transaction. The
 * crop files are removed only after it, so a transaction that throws leaves them in place.
 */
#include "db/asset_removal.h"

#include "db/cache_paths.h"
#include "db/person_cleanup.h"
#include "db/search_index.h"
#include "db/transaction.h"
#include "platform/files.h"

namespace grove {
namespace {

struct AssetFace {
  FaceId id;
  std::optional<PersonId> person;
};

}  // namespace

void delete_asset_rows_tx(CatalogConnection& db, AssetId id) {
  const auto faces =
      db.query_rows("SELECT id, person_id FROM face_detections WHERE asset_id = ?1", {id},
                    [](const Row& row) { return AssetFace{row.get<FaceId>(0), row.get<std::optional<PersonId>>(1)}; });

  with_immediate_transaction(db, [&] {
    // The two virtual tables are the only ones that the foreign keys do not reach.
    reindex_asset_fts(db, id);
    ignoring_failure([&] { db.execute("DELETE FROM assets_gps_rtree WHERE asset_id = ?1", {id}); });
    db.execute("DELETE FROM assets WHERE id = ?1", {id});
    for (const AssetFace& face : faces) {
      // Ignored on failure, so that a person left behind does not undo the deletion.
      if (face.person) ignoring_failure([&] { cleanup_persons(db, *face.person, face.id); });
    }
  });

  for (const AssetFace& face : faces)
    ignoring_failure([&] { remove_file(face_crop_path(db.cache_folder(), face.id)); });
}

}  // namespace grove
