/*
 * Decides how each exported item is treated and produces the converted result. `plan_export` picks
 * the treatment and settles the extension, and the caller then runs `encode_photo` or
 * `convert_video` with the same request, so both must agree with the plan. Both get their bytes
 * through `open_export_source`. Photos pass through a chain of decoders in which a failure leads
 * to the next one, while videos are stripped or compressed by ffmpeg.
 */
#include "export/file_rules.h"

#include <limits>

#include "export/ffmpeg_runs.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/ffmpeg.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

/// For a video that has to be compressed only because its streams cannot be copied.
constexpr std::uint32_t kFallbackVideoEdge = 3840;

bool keeps_container_when_stripped(std::string_view extension) {
  return extension == "mkv" || extension == "mov" || extension == "mp4";
}

DecodeOptions decode_options(const ExportRequest& request) {
  return {.max_bytes = kEditorDecodeLimit,
          .edge_limit = std::numeric_limits<std::uint32_t>::max(),
          .max_edge = request.limits_size() ? request.max_edge : std::nullopt,
          .filter = ResizeFilter::lanczos3};
}

// Each try reads the file from its start, as it is opened anew.
Image decode_for_export(const ExportItem& item, const DecodeOptions& options) {
  // A failure here is swallowed, since ffmpeg may still read what the first decoder refuses. Only
  // when both fail does the item fail.
  if (auto decoded = ignoring_failure([&] { return decode_image(open_export_source(item), options); }))
    return std::move(decoded->image);

  auto frame = ignoring_failure([&] { return decode_via_ffmpeg_frame(open_export_source(item), item.path); });
  if (!frame) fail("Bildformat konnte nicht dekodiert werden.");
  // The ffmpeg call takes no size limit, so it is applied here. Without `max_edge` the limit is
  // the largest 32-bit number, and the frame is passed on without resampling.
  const PixelSize size = fit_inside(frame->size(), options.max_edge.value_or(options.edge_limit));
  return size == frame->size() ? std::move(*frame) : resize_image(*frame, size, options.filter);
}

std::string export_png(const ExportItem& item, const DecodeOptions& options) {
  // A failed deep decode and one that finds no deep image both end up as an empty optional, and
  // either way the ordinary decoding follows.
  const auto deep =
      ignoring_failure([&] { return decode_deep_image(open_export_source(item), options); }).value_or(std::nullopt);
  return deep ? encode_png(*deep) : encode_png(decode_for_export(item, options));
}

std::string export_webp(const Image& image, std::uint8_t quality) {
  auto lossy = ignoring_failure([&] { return encode_webp_ffmpeg(image, quality); });
  // The lossless fallback takes no quality, so the request's setting has no effect there.
  return lossy ? std::move(*lossy) : encode_lossless_webp(image);
}

}  // namespace

ExportPlan plan_export(const ExportItem& item, const ExportRequest& request) {
  ExportName name = export_file_name(item.path, item.taken_at_epoch, request.filename_pattern);
  const bool is_changed = request.limits_size() || request.strips();

  if (item.media_type == "video") {
    if (!is_changed) return {Treatment::copy, name};
    // Stripping alone keeps an mkv as mkv but turns an avi into mp4. A size limit turns the mkv
    // into mp4 as well.
    if (request.limits_size() || !keeps_container_when_stripped(name.extension)) name.extension = "mp4";
    return {Treatment::convert_video, name};
  }
  if (!is_changed && request.format == "original") return {Treatment::copy, name};
  // "original" arrives here when the photo must change, and becomes jpg like any unknown format.
  // `encode_photo` ends in JPEG for the same cases, so the two must change together.
  name.extension = request.format == "png" || request.format == "webp" ? request.format : "jpg";
  return {Treatment::encode_photo, name};
}

Descriptor open_export_source(const ExportItem& item) {
  return open_root_file(item.root_folder, item.rel_path, item.identity);
}

std::string encode_photo(const ExportItem& item, const ExportRequest& request) {
  const DecodeOptions options = decode_options(request);
  // PNG leaves before the common decoding because `export_png` tries the deep one first.
  if (request.format == "png") return export_png(item, options);
  const Image image = decode_for_export(item, options);
  if (request.format == "webp") return export_webp(image, request.quality);
  return encode_jpeg(image, clamp_quality(request.quality), JpegChroma::full);
}

void convert_video(const ExportItem& item, const Path& output, const ExportName& name, const ExportRequest& request,
                   const std::atomic<bool>& cancelled) {
  // ffmpeg opens it anew for each run, from its start.
  const auto source = std::make_shared<const Descriptor>(open_export_source(item));
  // The container follows from the planned name, as `output` may be a temporary file.
  const VideoRun run{source, item.path, output, container_format_for(name.numbered()), cancelled};
  if (request.max_edge && request.limits_size()) {
    compress_video(run, *request.max_edge, request.quality, request.strips());
    return;
  }
  try {
    strip_video_metadata(run);
  } catch (const Failure&) {
    // After a cancel the failure is passed on, or a long compression would start for a result that
    // nobody awaits.
    if (cancelled) throw;
    compress_video(run, kFallbackVideoEdge, request.quality, true);
  }
}

}  // namespace grove
