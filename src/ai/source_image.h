#pragma once

#include <functional>
#include <optional>

#include "base/jobs.h"
#include "db/pending_ai_assets.h"
#include "media/image.h"

namespace grove {

/// The upright picture that the models look at: the cached HD preview, else the photo reduced to that size, else a
/// rendered frame, else the thumbnail. None when there is none of these. Any thread.
std::optional<Image> load_ai_source_image(const Path& cache_folder, AssetId id, const Path& abs_path,
                                          std::string_view media_type);

/// The assets whose pictures several threads load, in order.
class AiImageQueue {
 public:
  explicit AiImageQueue(std::vector<PendingAiAsset> assets) : assets_(std::move(assets)) {}

  /// Hands out each asset once. Any thread.
  const PendingAiAsset* take();

 private:
  const std::vector<PendingAiAsset> assets_;
  std::atomic<std::size_t> next_ = 0;
};

/// The body of a thread that loads pictures ahead of a pass. `deliver` gets each on that thread, to prepare it further
/// and send it on. It ends when the queue is empty, the job is cancelled or `deliver` answers false.
void ai_image_worker(AiImageQueue& queue, const Path& cache_folder, const JobControl& control,
                     const std::function<bool(AssetId, std::optional<Image>)>& deliver);

}  // namespace grove
