/*
 * Gathers the state of the local AI from the download records, the model files on disk and counts
 * in the catalog. These are read one after another, so the figures need not belong to a single
 * moment.
 */
#include "ai/ai_status.h"

#include "ai/model_catalogue.h"

namespace grove {
namespace {

AiModelInfo build_ai_model_entry(const AiState& ai, const ModelSet& set) {
  // Indexing a copy gives a set without a record an idle default one and leaves the shared map as
  // it is.
  ModelDownloadState download = ai.downloads.copy()[set.id];
  const bool installed = is_ai_model_installed(ai.models_dir, set);
  return {.id = set.id,
          .name = set.name,
          .description = set.description,
          .approx_size_mb = set.approx_size_mb,
          .installed = installed,
          .downloading = download.downloading,
          .progress_pct = installed && !download.downloading ? 100 : download.progress_pct,
          .error = std::move(download.error)};
}

}  // namespace

AiStatus get_ai_status(const AiState& ai, CatalogConnection& db) {
  const auto count = [&](std::string_view sql) {
    // The inner 0 stands for a query without a value, the outer one for a query that failed.
    return ignoring_failure([&] { return db.query_value<std::int64_t>(sql).value_or(0); }).value_or(0);
  };
  AiStatus status{
      .models_dir = ai.models_dir,
      .faces_indexed_assets = count("SELECT COUNT(*) FROM ai_indexed WHERE faces_done = 1"),
      .semantic_indexed_assets = count("SELECT COUNT(*) FROM ai_indexed WHERE semantic_done = 1"),
      .total_faces = count("SELECT COUNT(*) FROM face_detections"),
      .total_persons = count("SELECT COUNT(*) FROM persons WHERE is_hidden = 0"),
      .total_video_keyframes = count("SELECT COUNT(*) FROM semantic_vectors WHERE timestamp_sec IS NOT NULL"),
  };
  for (const ModelSet* set : kModelSets) status.models.push_back(build_ai_model_entry(ai, *set));
  return status;
}

}  // namespace grove
