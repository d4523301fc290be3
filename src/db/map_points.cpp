#include "db/map_points.h"

#include <algorithm>
#include <future>
#include <iterator>

namespace grove {
namespace {

/// The index is read in two halves at once, west and east of the prime meridian: each costs half as much.
constexpr std::string_view kWesternPositions =
    "SELECT asset_id, min_lat, max_lat, min_lon, max_lon FROM assets_gps_rtree WHERE min_lon < 0";
constexpr std::string_view kEasternPositions =
    "SELECT asset_id, min_lat, max_lat, min_lon, max_lon FROM assets_gps_rtree WHERE min_lon >= 0";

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

/// In the order of their ids.
std::vector<MapPoint> read_positions(CatalogConnection& db, std::string_view half) {
  std::vector<MapPoint> points = db.query_rows(half, {}, [](const Row& row) {
    MapPoint point;
    row.read_into(0, point.id, point.min_lat, point.max_lat, point.min_lon, point.max_lon);
    return point;
  });
  std::ranges::sort(points, {}, &MapPoint::id);
  return points;
}

std::vector<MapPoint> merged(const std::vector<MapPoint>& west, const std::vector<MapPoint>& east) {
  std::vector<MapPoint> points;
  points.reserve(west.size() + east.size());
  std::ranges::merge(west, east, std::back_inserter(points), {}, &MapPoint::id, &MapPoint::id);
  return points;
}

/// An asset that the map may show, and whether it has a thumbnail.
struct Shown {
  AssetId id;
  bool thumb_ready = false;
};

/// In the order of their ids: all assets that the map may show, or, where few have a position, those that have one.
std::vector<Shown> read_shown(CatalogConnection& db) {
  const std::int64_t highest_id = db.query_value<std::int64_t>("SELECT COALESCE(MAX(id), 0) FROM assets").value();
  // The index keeps its own count of rows, which counting the positions themselves would have to read.
  const std::int64_t placed = db.query_value<std::int64_t>("SELECT COUNT(*) FROM assets_gps_rtree_rowid").value();
  // Where most assets have a position, reading all is quicker than looking up each.
  const bool few_placed = placed * kRowsPerLookUp < highest_id;
  return db.query_rows(few_placed ? kPlacedAssets : kShownAssets, {},
                       [](const Row& row) { return Shown{row.get<AssetId>(0), row.get<bool>(1)}; });
}

/// Keeps the points of assets that the map shows, and notes which have a thumbnail. Both lists are in the order of ids.
void keep_shown(std::vector<MapPoint>& points, std::span<const Shown> shown) {
  auto next = points.begin();
  auto kept = points.begin();
  for (const Shown& asset : shown) {
    next = std::ranges::lower_bound(next, points.end(), asset.id, {}, &MapPoint::id);
    if (next == points.end()) break;
    if (next->id != asset.id) continue;
    next->thumb_ready = asset.thumb_ready;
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
  if (!version) {
    // Only this connection sees the changes of its transaction.
    points_ = merged(read_positions(db, kWesternPositions), read_positions(db, kEasternPositions));
    keep_shown(points_, read_shown(db));
    return points_;
  }
  // Each half of the positions takes about as long to read as the assets, so all three are read at once.
  while (aside_.size() < 2) aside_.push_back(open_read_connection(db.catalog_path(), db.cache_folder()));
  std::future<std::vector<Shown>> shown = std::async(std::launch::async, [this] { return read_shown(aside_[0]); });
  std::future<std::vector<MapPoint>> east =
      std::async(std::launch::async, [this] { return read_positions(aside_[1], kEasternPositions); });
  const std::vector<MapPoint> west = read_positions(db, kWesternPositions);
  points_ = merged(west, east.get());
  keep_shown(points_, shown.get());
  version_ = version;
  return points_;
}

}  // namespace grove
