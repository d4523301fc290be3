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

/// A read connection for ranking, which reads every vector of the catalog and so would keep the grid waiting.
CatalogConnection open_ranking_connection(const Catalog& catalog);

/// The `count` present, unarchived assets that match `query` best, best first. A vector of another length scores 0.
std::vector<RankedHit> rank_semantic_vectors(CatalogConnection& db, std::span<const float> query, std::size_t count);

}  // namespace grove
