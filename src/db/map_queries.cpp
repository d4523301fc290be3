#include "db/map_queries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "db/asset_condition.h"
#include "db/cache_paths.h"
#include "db/map_points.h"

namespace grove {
namespace {

constexpr double kFinestGrid = 0.002;
constexpr double kCoarsestGrid = 45;
constexpr std::int64_t kMaxAssetsInBox = 500;

constexpr std::string_view kInBox = R"(
  FROM assets_gps_rtree g CROSS JOIN assets a ON a.id = g.asset_id
  WHERE a.is_missing = 0 AND a.is_archived = 0
    AND g.max_lat >= ?1 AND g.min_lat <= ?2 AND g.max_lon >= ?3 AND g.min_lon <= ?4)";

SqlParameters box_and(const GpsBox& box, SqlValue fifth) {
  return {box.min_lat, box.max_lat, box.min_lon, box.max_lon, std::move(fifth)};
}

/// The points of one cell, gathered.
struct Cell {
  double sum_lat = 0;
  double sum_lon = 0;
  double min_lat = std::numeric_limits<double>::infinity();
  double max_lat = -std::numeric_limits<double>::infinity();
  double min_lon = std::numeric_limits<double>::infinity();
  double max_lon = -std::numeric_limits<double>::infinity();
  std::int64_t count = 0;
  AssetId newest;
  AssetId newest_with_thumb;

  void add(const MapPoint& point) {
    const double lat = point.min_lat;
    const double lon = point.min_lon;
    sum_lat += lat;
    sum_lon += lon;
    min_lat = std::min(min_lat, lat);
    max_lat = std::max(max_lat, lat);
    min_lon = std::min(min_lon, lon);
    max_lon = std::max(max_lon, lon);
    ++count;
    newest = std::max(newest, point.id);
    if (point.thumb_ready) newest_with_thumb = std::max(newest_with_thumb, point.id);
  }
};

bool is_in(const MapPoint& point, const GpsBox& box) {
  return point.max_lat >= box.min_lat && point.min_lat <= box.max_lat && point.max_lon >= box.min_lon &&
         point.min_lon <= box.max_lon;
}

/// The row or column of a grid in which `degrees` lie. Far beyond the world, all share one.
std::int32_t cell_index(double degrees, double grid) {
  constexpr double kLast = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::floor(degrees / grid), -kLast, kLast));
}

/// Cells are the squares of a grid anchored at (0, 0); a point belongs to the one at its lower corner.
std::uint64_t cell_of(const MapPoint& point, double grid) {
  return (std::uint64_t{std::bit_cast<std::uint32_t>(cell_index(point.min_lat, grid))} << 32) |
         std::bit_cast<std::uint32_t>(cell_index(point.min_lon, grid));
}

/// The box's cells, in the order in which their first points come.
std::vector<Cell> gather_cells(std::span<const MapPoint> points, const GpsBox& box, double grid) {
  std::vector<Cell> cells;
  std::unordered_map<std::uint64_t, std::size_t> cell_at;
  for (const MapPoint& point : points) {
    if (!is_in(point, box)) continue;
    const auto [at, added] = cell_at.try_emplace(cell_of(point, grid), cells.size());
    if (added) cells.emplace_back();
    cells[at->second].add(point);
  }
  return cells;
}

/// `cover_thumb_path` is where the thumbnail belongs, unchecked.
GpsCluster cluster_of(const Cell& cell, const Path& cache_folder) {
  const auto count = static_cast<double>(cell.count);
  GpsCluster cluster{cell.sum_lat / count, cell.sum_lon / count, cell.min_lat, cell.max_lat,
                     cell.min_lon,         cell.max_lon,         cell.count,   cell.newest};
  if (cell.newest_with_thumb.value >= 1) {
    cluster.cover_asset_id = cell.newest_with_thumb;
    cluster.cover_thumb_path = cache_file_path(cache_folder, kThumbsFolder, cell.newest_with_thumb);
  }
  return cluster;
}

}  // namespace

std::vector<GpsCluster> fetch_gps_clusters(Catalog& catalog, const GpsBox& box, double grid_deg) {
  Path cache_folder;
  std::vector<GpsCluster> clusters;
  with_prefix("GPS-Cluster Query Fehler: ", [&] {
    const auto db = catalog.lock();
    cache_folder = db->cache_folder();
    // The database would read the index's box and group a world of points for every view; kept in memory, they are
    // gathered faster than a frame.
    const std::vector<Cell> cells =
        gather_cells(db->map_points().recall(*db), box, std::clamp(grid_deg, kFinestGrid, kCoarsestGrid));
    for (const Cell& cell : cells) clusters.push_back(cluster_of(cell, cache_folder));
  });
  std::ranges::stable_sort(clusters, std::ranges::greater(), &GpsCluster::count);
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
