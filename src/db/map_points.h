#pragma once

#include <span>
#include <vector>

#include "db/connection.h"

namespace grove {

/// The place of an asset on the map, as the position index holds it: a box of 32-bit floats, a point as a rule.
struct MapPoint {
  float min_lat = 0;
  float max_lat = 0;
  float min_lon = 0;
  float max_lon = 0;
  AssetId id;
  bool thumb_ready = false;
};

/// The places of all assets that the map shows, read once and kept until any connection changes the catalog, so that
/// the map can gather a view's clusters without asking the database for every point again.
class MapPoints {
 public:
  /// In the order of their ids. Valid until the next call; the connection's lock guards them both.
  std::span<const MapPoint> recall(CatalogConnection& db);

 private:
  std::optional<CatalogVersion> version_;
  /// Read beside the connection that holds these points, while it holds them.
  std::vector<CatalogConnection> aside_;
  std::vector<MapPoint> points_;
};

}  // namespace grove
