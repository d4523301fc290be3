#pragma once

#include <atomic>

#include "base/jobs.h"
#include "db/assets.h"

// HD previews are made on demand, so their folder has to be kept in bounds. Any thread.

namespace grove {

/// The best picture of the asset that can be had: its HD preview, made now if need be, or its thumbnail while the file
/// is out of reach. Locks `catalog` only for the lookup.
Path ensure_hd_preview(Catalog& catalog, const Path& cache_folder, AssetId id);

/// When the HD previews exceed `limit_mb`, removes the oldest until 85 % of it are left, so that the next preview does
/// not cross it again. Limits below 128 count as 128.
void prune_hd_previews(const Path& cache_folder, std::uint64_t limit_mb, const std::stop_token& stop = {});

/// Removes the oldest HD previews until at most `max_mb` are left. Answers the megabytes freed.
double prune_preview_cache(const Path& cache_folder, std::uint64_t max_mb);

/// Runs `prune_hd_previews` as a job, at most once a minute.
class HdPreviewPruner {
 public:
  /// Returns at once, and answers whether it started a job.
  bool schedule(JobThreads& jobs, const Path& cache_folder, std::uint64_t limit_mb, Epoch now = now_epoch());

 private:
  std::atomic<Epoch> last_start_ = 0;
};

/// Sizes are megabytes with one decimal.
struct CacheStats {
  Path data_dir;
  double thumbs_mb = 0;
  double previews_mb = 0;
  double faces_mb = 0;
  double models_mb = 0;
  double total_mb = 0;
};
JSON_RECORD(CacheStats, data_dir, thumbs_mb, previews_mb, faces_mb, models_mb, total_mb);

/// What cannot be read counts as empty.
CacheStats get_cache_stats(const Path& data_folder, const Path& cache_folder, const Path& models_folder);

}  // namespace grove
