#pragma once

#include "db/assets.h"

// The map shows the assets that have a position and are neither missing nor archived.

namespace grove {

/// In degrees, edges included.
struct GpsBox {
  double min_lat = 0;
  double max_lat = 0;
  double min_lon = 0;
  double max_lon = 0;
};

/// The assets of one grid cell: their mean position and their extent.
struct GpsCluster {
  double lat = 0;
  double lon = 0;
  double min_lat = 0;
  double max_lat = 0;
  double min_lon = 0;
  double max_lon = 0;
  std::int64_t count = 0;
  /// The highest id among those that have a thumbnail, else among all.
  AssetId cover_asset_id;
  std::optional<Path> cover_thumb_path;
};
JSON_RECORD(GpsCluster, lat, lon, min_lat, max_lat, min_lon, max_lon, count, cover_asset_id, cover_thumb_path);

/// The box's clusters, largest first, on a grid that is anchored at (0, 0) and whose size is kept between 0.002 and 45
/// degrees. Looks for the covers' thumbnails after it has released the connection.
std::vector<GpsCluster> fetch_gps_clusters(Catalog& catalog, const GpsBox& box, double grid_deg);

/// The newest assets of the box; `limit` is kept between 1 and 500. Touches no file.
std::vector<Asset> fetch_gps_assets_in_box(CatalogConnection& db, const GpsBox& box, std::int64_t limit);

}  // namespace grove
