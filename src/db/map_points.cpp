#include "db/map_points.h"

#include <algorithm>

namespace grove {
namespace {

constexpr std::string_view kPositions = "SELECT asset_id, min_lat, max_lat, min_lon, max_lon FROM assets_gps_rtree";

constexpr std::string_view kPlacedAssets = R"(
  SELECT g.asset_id, a.thumb_ready = 1
  FROM assets_gps_rtree g CROSS JOIN assets a ON a.id = g.asset_id
  WHERE a.is_missing = 0 AND a.is_archived = 0
  ORDER BY g.asset_id)";

// NOT INDEXED: through the index of archived assets, each row would be looked up once more for its flag.
constexpr std::string_view kShownAssets =
    "SELECT id, thumb_ready = 1 FROM assets NOT INDEXED WHERE is_missing = 0 AND is_archived = 0 ORDER BY id";

/// Looking an asset up costs as much as reading this many rows in a row.
constexpr std::int64_t kRowsPerLookUp = 16;

std::vector<MapPoint> read_positions(CatalogConnection& db) {
  std::vector<MapPoint> points = db.query_rows(kPositions, {}, [](const Row& row) {
    MapPoint point;
    row.read_into(0, point.id, point.min_lat, point.max_lat, point.min_lon, point.max_lon);
    return point;
  });
  std::ranges::sort(points, {}, &MapPoint::id);
  return points;
}

/// Keeps the points of assets that the map shows, in the order of their ids, and notes which have a thumbnail.
void keep_shown(CatalogConnection& db, std::vector<MapPoint>& points) {
  const std::int64_t highest_id = db.query_value<std::int64_t>("SELECT COALESCE(MAX(id), 0) FROM assets").value();
  // Where most assets have a position, reading all is quicker than looking up each.
  const bool few_placed = std::cmp_less(points.size() * kRowsPerLookUp, highest_id);
  auto next = points.begin();
  auto kept = points.begin();
  for (Statement rows = db.prepare(few_placed ? kPlacedAssets : kShownAssets); next != points.end() && rows.step();) {
    const auto id = rows.get<AssetId>(0);
    next = std::ranges::lower_bound(next, points.end(), id, {}, &MapPoint::id);
    if (next == points.end() || next->id != id) continue;
    next->thumb_ready = rows.get<bool>(1);
    *kept++ = *next++;
  }
  points.erase(kept, points.end());
}

}  // namespace

std::span<const MapPoint> MapPoints::recall(CatalogConnection& db) {
  // Before reading, so that a commit in between leaves points that look older than they are, never newer.
  const std::optional<CatalogVersion> version = catalog_version(db);
  if (version && version == version_) return points_;
  version_.reset();
  points_ = read_positions(db);
  keep_shown(db, points_);
  version_ = version;
  return points_;
}

}  // namespace grove
