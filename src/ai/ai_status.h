/*
 * Describes the local AI for the page: one entry for each model set beside totals from the
 * catalog, all of it turned to JSON by `JSON_RECORD`.
 */
#pragma once

#include "ai/ai_state.h"
#include "db/connection.h"

namespace grove {

// The views do not own their text, so the model set that they are taken from must outlive the
// record.
struct AiModelInfo {
  std::string_view id;
  std::string_view name;
  std::string_view description;
  std::uint32_t approx_size_mb = 0;
  bool installed = false;
  bool downloading = false;
  double progress_pct = 0;
  std::optional<std::string> error;
};
JSON_RECORD(AiModelInfo, id, name, description, approx_size_mb, installed, downloading, progress_pct, error);

struct AiStatus {
  std::string_view hardware_provider = kProviderOrder;
  Path models_dir;
  std::vector<AiModelInfo> models;
  std::int64_t faces_indexed_assets = 0;
  std::int64_t semantic_indexed_assets = 0;
  std::int64_t total_faces = 0;
  // Hidden persons are left out.
  std::int64_t total_persons = 0;
  // Counts the semantic vectors that carry a time.
  std::int64_t total_video_keyframes = 0;
};
JSON_RECORD(AiStatus, hardware_provider, models_dir, models, faces_indexed_assets, semantic_indexed_assets, total_faces,
            total_persons, total_video_keyframes);

/// The model sets and what has been analysed. Never fails: a count that cannot be read is 0.
AiStatus get_ai_status(const AiState& ai, CatalogConnection& db);

}  // namespace grove
