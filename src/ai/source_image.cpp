/*
 * Finds a picture for each asset by trying sources in turn, and lets several threads do so over
 * one shared queue. Each source answers none when it fails, which sends `load_ai_source_image` on
 * to the next.
 */
#include "ai/source_image.h"

#include "db/cache_paths.h"
#include "media/decode.h"
#include "media/preview.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"

namespace grove {
namespace {

constexpr std::uint32_t kRenderedEdge = 1280;
constexpr std::chrono::milliseconds kWorkerPauseStep{150};

std::optional<Image> load_cached(const Path& cache_folder, std::string_view folder, AssetId id) {
  const auto file = find_cached_preview(cache_folder, folder, id);
  if (!file) return std::nullopt;
  return ignoring_failure([&] { return decode_image(*file, {.orientation = 1}).image; });
}

std::optional<Image> load_original(const Path& photo) {
  return ignoring_failure(
      [&] { return decode_image(photo, {.max_edge = kHdPreviewEdge, .filter = ResizeFilter::triangle}).image; });
}

std::optional<Image> render_frame(const Path& file) {
  const auto media_class = classify_media_file(file);
  if (!media_class || !path_exists(file)) return std::nullopt;
  return ignoring_failure([&] {
    // The frame is decoded into memory while `folder` is still in scope, so the result does not
    // need the file afterwards.
    const TemporaryFolder folder;
    const Path frame = folder / "ai_src.jpg";
    generate_preview_image(file, frame, *media_class, kRenderedEdge);
    return decode_image(frame).image;
  });
}

}  // namespace

std::optional<Image> load_ai_source_image(const Path& cache_folder, AssetId id, const Path& abs_path,
                                          std::string_view media_type) {
  std::optional<Image> image = load_cached(cache_folder, kPreviewsFolder, id);
  // Anything but a photo skips this step. A photo that does not decode here still gets a try at
  // `render_frame`.
  if (!image && media_type == name_of(MediaType::image)) image = load_original(abs_path);
  if (!image) image = render_frame(abs_path);
  if (!image) image = load_cached(cache_folder, kThumbsFolder, id);
  return image;
}

const PendingAiAsset* AiImageQueue::take() {
  // The atomic increment gives each caller an index of its own. It keeps counting past the end, so
  // every later call gets null too. The pointers stay good as long as the queue, whose list never
  // changes.
  const std::size_t index = next_++;
  return index < assets_.size() ? &assets_[index] : nullptr;
}

void ai_image_worker(AiImageQueue& queue, const Path& cache_folder, const JobControl& control,
                     const std::function<bool(AssetId, std::optional<Image>)>& deliver) {
  while (control.wait_while_paused(kWorkerPauseStep)) {
    const PendingAiAsset* asset = queue.take();
    if (!asset) return;
    auto image = load_ai_source_image(cache_folder, asset->asset_id, asset->abs_path, asset->media_type);
    // An asset without a picture is delivered as well, so the receiver hears of each one taken.
    if (!deliver(asset->asset_id, std::move(image))) return;
  }
}

}  // namespace grove
