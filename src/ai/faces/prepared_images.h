#pragma once

#include <thread>

#include "ai/faces/detection.h"
#include "ai/source_image.h"
#include "base/channel.h"

namespace grove {

struct PreparedFaceImage {
  AssetId asset_id;
  std::optional<Image> photo;
  /// None when the photo could not be loaded or has no pixels.
  std::optional<YunetInput> input;
};

PreparedFaceImage prepare_face_image(AssetId id, std::optional<Image> photo);

/// Loads photos on a few threads, a few ahead of the one who takes them. They come in the order they are ready.
class PreparedImages {
 public:
  PreparedImages(std::vector<PendingAiAsset> photos, const Path& cache_folder, const JobControl& control);
  /// Waits for the threads.
  ~PreparedImages() { ready_.close(); }

  /// Waits for a photo. None after the last, or once the job is cancelled.
  std::optional<PreparedFaceImage> next() { return ready_.receive(); }

 private:
  void load(const Path& cache_folder, const JobControl& control);

  const std::size_t thread_count_;
  std::atomic<std::size_t> ended_threads_ = 0;
  AiImageQueue queue_;
  Channel<PreparedFaceImage> ready_;
  std::vector<std::jthread> threads_;
};

}  // namespace grove
