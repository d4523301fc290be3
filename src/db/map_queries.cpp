#include "db/map_queries.h"

#include <algorithm>

#include "db/asset_condition.h"
#include "db/cache_paths.h"

namespace grove {
namespace {

constexpr double kFinestGrid = 0.002;
constexpr double kCoarsestGrid = 45;
constexpr std::int64_t kMaxAssetsInBox = 500;

constexpr std::string_view kInBox = R"(
  FROM assets_gps_rtree g CROSS JOIN assets a ON a.id = g.asset_id
  WHERE a.is_missing = 0 AND a.is_archived = 0
    AND g.max_lat >= ?1 AND g.min_lat <= ?2 AND g.max_lon >= ?3 AND g.min_lon <= ?4)";

// CAST cuts towards zero; the comparison makes a floor of it south of the equator and west of Greenwich.
constexpr const char* kClusters = R"(
  SELECT AVG(g.min_lat), AVG(g.min_lon), MIN(g.min_lat), MAX(g.min_lat), MIN(g.min_lon), MAX(g.min_lon), COUNT(*),
         MAX(g.asset_id), MAX(CASE WHEN a.thumb_ready = 1 THEN g.asset_id END)
  {}
  GROUP BY CAST(g.min_lat / ?5 AS INTEGER) - (g.min_lat / ?5 < CAST(g.min_lat / ?5 AS INTEGER)),
           CAST(g.min_lon / ?5 AS INTEGER) - (g.min_lon / ?5 < CAST(g.min_lon / ?5 AS INTEGER))
  ORDER BY COUNT(*) DESC)";

SqlParameters box_and(const GpsBox& box, SqlValue fifth) {
  return {box.min_lat, box.max_lat, box.min_lon, box.max_lon, std::move(fifth)};
}

/// `cover_thumb_path` is where the thumbnail belongs, unchecked.
GpsCluster read_cluster(const Row& row, const Path& cache_folder) {
  GpsCluster cluster;
  std::optional<AssetId> with_thumb;
  row.read_into(0, cluster.lat, cluster.lon, cluster.min_lat, cluster.max_lat, cluster.min_lon, cluster.max_lon,
                cluster.count, cluster.cover_asset_id, with_thumb);
  if (with_thumb) {
    cluster.cover_asset_id = *with_thumb;
    cluster.cover_thumb_path = cache_file_path(cache_folder, kThumbsFolder, *with_thumb);
  }
  return cluster;
}

}  // namespace

std::vector<GpsCluster> fetch_gps_clusters(Catalog& catalog, const GpsBox& box, double grid_deg) {
  Path cache_folder;
  auto clusters = with_prefix("GPS-Cluster Query Fehler: ", [&] {
    const auto db = catalog.lock();
    cache_folder = db->cache_folder();
    return db->query_rows(fmt::format(kClusters, kInBox),
                          box_and(box, std::clamp(grid_deg, kFinestGrid, kCoarsestGrid)),
                          [&](const Row& row) { return read_cluster(row, cache_folder); });
  });
  for (GpsCluster& cluster : clusters) {
    if (cluster.cover_thumb_path)
      cluster.cover_thumb_path = find_cached_preview(cache_folder, kThumbsFolder, cluster.cover_asset_id);
  }
  return clusters;
}

std::vector<Asset> fetch_gps_assets_in_box(CatalogConnection& db, const GpsBox& box, std::int64_t limit) {
  return with_prefix("GPS-Assets Query Fehler: ", [&] {
    const auto ids = db.query_values<AssetId>(fmt::format("SELECT a.id {} {} LIMIT ?5", kInBox, kNewestFirst),
                                              box_and(box, std::clamp<std::int64_t>(limit, 1, kMaxAssetsInBox)));
    return select_assets_by_id(db, ids);
  });
}

}  // namespace grove
