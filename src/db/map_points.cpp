#include "db/map_points.h"

namespace grove {
namespace {

constexpr std::string_view kPlaces = R"(
  SELECT g.asset_id, g.min_lat, g.max_lat, g.min_lon, g.max_lon, a.thumb_ready = 1
  FROM assets_gps_rtree g CROSS JOIN assets a ON a.id = g.asset_id
  WHERE a.is_missing = 0 AND a.is_archived = 0)";

}  // namespace

std::span<const MapPoint> MapPoints::recall(CatalogConnection& db) {
  // Before reading, so that a commit in between leaves points that look older than they are, never newer.
  const std::optional<CatalogVersion> version = catalog_version(db);
  if (version && version == version_) return points_;
  version_.reset();
  points_.clear();
  for (Statement rows = db.prepare(kPlaces); rows.step();) {
    MapPoint point;
    try {
      rows.read_into(0, point.id, point.min_lat, point.max_lat, point.min_lon, point.max_lon, point.thumb_ready);
    } catch (const ColumnFailure&) {
      continue;
    }
    points_.push_back(point);
  }
  version_ = version;
  return points_;
}

}  // namespace grove
