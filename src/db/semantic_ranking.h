#pragma once

#include <span>

#include "db/connection.h"

namespace grove {

/// An asset with the score and the time of its best vector.
struct RankedHit {
  AssetId asset_id;
  float score = 0;
  std::optional<double> timestamp_sec;

  bool operator==(const RankedHit&) const = default;
};

/// The `count` present, unarchived assets that match `query` best, best first. A vector of another length scores 0.
/// Reads every vector of the catalog: give it a connection of its own, which it sets up for that.
std::vector<RankedHit> rank_semantic_vectors(CatalogConnection& db, std::span<const float> query, std::size_t count);

}  // namespace grove
