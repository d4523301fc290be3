#pragma once

#include "ai/ai_state.h"
#include "db/assets.h"

namespace grove {

inline constexpr std::size_t kDefaultHitCount = 120;

struct SemanticHit {
  Asset item;
  float score = 0;
  /// The second of the key frame that matched; none for a photo.
  std::optional<double> matched_timestamp_sec;
};
JSON_RECORD(SemanticHit, item, score, matched_timestamp_sec);

/// The assets whose pictures fit a text best, best first: at most `top_k`, which is held between 1 and 500. It ranks
/// through a connection of its own to the file behind `catalog`. Any thread.
std::vector<SemanticHit> semantic_search(AiState& ai, Catalog& catalog, std::string_view query, std::size_t top_k);

}  // namespace grove
