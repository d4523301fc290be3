#pragma once

#include "base/json.h"
#include "db/connection.h"

namespace grove {

struct BatchUpdateGpsRequest {
  std::vector<AssetId> asset_ids;
  std::optional<double> lat;
  std::optional<double> lon;
  std::optional<std::string> location_label;
};
JSON_RECORD(BatchUpdateGpsRequest, asset_ids, lat, lon, location_label);

/// With both coordinates, puts the assets there; a blank label keeps the ones they have, and an unknown id fails the
/// whole batch. Otherwise clears their positions and labels. Answers the number of ids.
std::size_t batch_update_gps(CatalogConnection& db, const BatchUpdateGpsRequest& request);

}  // namespace grove
