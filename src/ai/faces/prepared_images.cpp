/*
 * A shared queue of photos feeds a few threads, each of which loads a photo, builds the detector's
 * input from it and sends both into a bounded channel. Whoever calls `next` takes them from there,
 * and closing the channel is what tells it that no more will come.
 */
#include "ai/faces/prepared_images.h"

#include <algorithm>

#include "base/worker_pool.h"

namespace grove {
namespace {

constexpr std::size_t kFewestThreads = 2;
constexpr std::size_t kMostThreads = 4;
/// Each takes about 10 MB.
constexpr std::size_t kPhotosAhead = 12;

}  // namespace

PreparedFaceImage prepare_face_image(AssetId id, std::optional<Image> photo) {
  auto input = photo ? build_yunet_input(*photo) : std::nullopt;
  return {id, std::move(photo), std::move(input)};
}

// Sixteen processors and 100 photos give four threads, but a single photo gives one.
PreparedImages::PreparedImages(std::vector<PendingAiAsset> photos, const Path& cache_folder, const JobControl& control)
    : thread_count_(std::min(std::clamp(processor_count() - 1, kFewestThreads, kMostThreads), photos.size())),
      queue_(std::move(photos)),
      ready_(kPhotosAhead) {
  // Without photos there is no thread to close the channel, and `next` would wait for ever.
  if (thread_count_ == 0) ready_.close();
  while (threads_.size() < thread_count_)
    threads_.emplace_back(&PreparedImages::load, this, cache_folder, std::cref(control));
}

void PreparedImages::load(const Path& cache_folder, const JobControl& control) {
  try {
    ai_image_worker(queue_, cache_folder, control, [&](AssetId id, std::optional<Image> photo) {
      return ready_.send(prepare_face_image(id, std::move(photo)));
    });
  } catch (const std::exception& fault) {
    // The other threads take over, and the photo stays pending.
    log_warning(fmt::format("Loading a photo for face recognition failed: {}", fault.what()));
  }
  // The count also rises after a failure, and only the last thread to end closes the channel, so
  // photos of slower threads still get through.
  if (++ended_threads_ == thread_count_) ready_.close();
}

}  // namespace grove
