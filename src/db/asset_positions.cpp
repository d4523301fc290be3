/*
 * Sets or clears the positions of a batch of assets, keeping `media_meta` and `assets_gps_rtree`
 * in step by changing both in one transaction.
 */
#include "db/asset_positions.h"

#include "base/text.h"
#include "db/asset_batch.h"
#include "db/transaction.h"

namespace grove {
namespace {

void store_asset_gps(CatalogConnection& db, const BatchUpdateGpsRequest& request) {
  // A blank label becomes NULL, so COALESCE falls back to the label already in the row.
  constexpr const char* kStore = R"(
    INSERT INTO media_meta (asset_id, lat, lon, location_label) VALUES (?1, ?2, ?3, NULLIF(?4, ''))
    ON CONFLICT (asset_id) DO UPDATE
    SET lat = excluded.lat, lon = excluded.lon, location_label = COALESCE(excluded.location_label, location_label))";
  execute_for_each_asset(db, kStore, request.asset_ids,
                         {request.lat, request.lon, trim(request.location_label.value_or(""))});
  // A point is stored as a box without extent: minimum and maximum are the same value on both
  // axes.
  execute_for_each_asset(db, "INSERT OR REPLACE INTO assets_gps_rtree VALUES (?1, ?2, ?2, ?3, ?3)", request.asset_ids,
                         {request.lat, request.lon});
}

void clear_asset_gps(CatalogConnection& db, std::span<const AssetId> assets) {
  execute_for_each_asset(db, "UPDATE media_meta SET lat = NULL, lon = NULL, location_label = NULL WHERE asset_id = ?1",
                         assets);
  execute_for_each_asset(db, "DELETE FROM assets_gps_rtree WHERE asset_id = ?1", assets);
}

}  // namespace

std::size_t batch_update_gps(CatalogConnection& db, const BatchUpdateGpsRequest& request) {
  if (request.asset_ids.empty()) return 0;
  with_immediate_transaction(db, [&] {
    // Tests presence, not value: 0.0 is a valid coordinate, while a single coordinate without the
    // other clears.
    if (request.lat && request.lon) {
      store_asset_gps(db, request);
    } else {
      clear_asset_gps(db, request.asset_ids);
    }
  });
  // Counts the ids as given, duplicates included, not the rows changed.
  return request.asset_ids.size();
}

}  // namespace grove
