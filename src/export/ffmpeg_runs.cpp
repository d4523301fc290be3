/*
 * Builds the ffmpeg commands for videos and WebP photos and judges their results. Both video
 * functions go through `wait_export_process`, which can be cancelled and checks that the output
 * plays. WebP goes through pipes instead, raw pixels in and the file out, and has its size field
 * put right in memory. Both encoders clamp the quality to one range, from which the video's CRF is
 * derived.
 */
#include "export/ffmpeg_runs.h"

#include <algorithm>
#include <cmath>

#include "export/little_endian.h"
#include "media/ffmpeg.h"
#include "video/encoders.h"

namespace grove {
namespace {

constexpr int kLowestQuality = 35;
constexpr int kHighestQuality = 100;
constexpr int kWorstCrf = 32;
constexpr int kBestCrf = 18;

/// "RIFF", and the size of all that follows these eight bytes.
constexpr std::size_t kRiffHeaderSize = 8;
constexpr std::size_t kRiffSizeLength = 4;

void wait_export_process(const VideoRun& run, const std::vector<std::string>& options, std::string_view label) {
  const auto result = with_prefix(fmt::format("{} Fehler: ", label), [&] {
    auto command = FfmpegCommand::ffmpeg();
    command.add({"-v", "error"}).input(run.source, run.name).add(options).output(run.output, run.container);
    return run_ffmpeg_watched(command, {.cancelled = &run.cancelled});
  });
  // No result means a cancel. This fails outside `with_prefix`, so the message stands without the
  // label.
  if (!result) fail("Export abgebrochen.");
  // An exit code of 0 is not enough; the output must also be playable.
  if (result->exit_code != 0 || !is_playable_video(run.output)) fail("{} fehlgeschlagen", label);
}

// The longer side becomes the smaller of its own length and `max_edge`, rounded down to an even
// number. For the other, -2 has ffmpeg keep the proportions and an even number as well. With 1921,
// a video of 4000x3000 becomes 1920x1440. The quotes keep the commas inside from splitting the
// filter.
std::string scale_filter(std::uint32_t max_edge) {
  return fmt::format(
      "scale='if(gte(iw,ih),trunc(min({0},iw)/2)*2,-2)':'if(gte(iw,ih),-2,trunc(min({0},ih)/2)*2)':flags=lanczos",
      max_edge);
}

/// In a pipe ffmpeg cannot go back to the header, and some versions append the size that belongs there instead. No
/// reader takes such a file.
std::string with_riff_size(std::string file) {
  // Needs a file of at least 12 bytes, which the caller checks, or the subtractions here and below
  // would wrap around.
  const auto size_field = [](std::size_t length) {
    return little_endian(static_cast<std::uint32_t>(length - kRiffHeaderSize));
  };
  if (file.starts_with("RIFF" + size_field(file.size()))) return file;

  const std::size_t without_tail = file.size() - kRiffSizeLength;
  // A file of 1000 bytes with its size appended has 1004. The tail reads 1000 - 8 = 992 and is
  // cut, and 992 goes into the header. Without such a tail just the header changes.
  if (file.ends_with(size_field(without_tail))) file.resize(without_tail);
  return file.replace(0, kRiffHeaderSize, "RIFF" + size_field(file.size()));
}

}  // namespace

int clamp_quality(std::uint8_t quality) {
  // 0 becomes 35, and 255 becomes 100.
  return std::clamp<int>(quality, kLowestQuality, kHighestQuality);
}

int quality_to_crf(std::uint8_t quality) {
  // The cast avoids an integer division, which would turn a share below 1 into 0. Quality 80 gives
  // 45 / 65, about 0.69, and 32 - 9.69 rounds to 22.
  const double share =
      static_cast<double>(clamp_quality(quality) - kLowestQuality) / (kHighestQuality - kLowestQuality);
  return static_cast<int>(std::lround(kWorstCrf - share * (kWorstCrf - kBestCrf)));
}

void strip_video_metadata(const VideoRun& run) {
  wait_export_process(run, {"-c", "copy", "-map_metadata", "-1"}, "Video-Metadaten entfernen");
}

void compress_video(const VideoRun& run, std::uint32_t max_edge, std::uint8_t quality, bool strip) {
  // The video's own size is not looked up, so a 16:9 frame stands for it: 1920 gives 2073600
  // pixels, those of 1920x1080. Widened first, since 65536 squared no longer fits into 32 bits.
  const std::uint64_t widescreen_pixels = std::uint64_t{max_edge} * max_edge * 9 / 16;
  std::vector<std::string> options = h264_encode_args({.crf = quality_to_crf(quality),
                                                       .preset = "fast",
                                                       .gop = 120,
                                                       .scale_by_size = true,
                                                       .pixels = widescreen_pixels});
  options.insert(options.begin(), {"-vf", scale_filter(max_edge)});
  options.insert(options.end(), {"-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart"});
  if (strip) options.insert(options.end(), {"-map_metadata", "-1"});
  wait_export_process(run, options, "Video-Komprimierung");
}

std::string encode_webp_ffmpeg(const Image& image, std::uint8_t quality) {
  auto command = FfmpegCommand::ffmpeg();
  // Raw pixels carry no header, so their format and size have to be stated before the input.
  command.add({"-v", "error", "-f", "rawvideo", "-pix_fmt", "rgb24"})
      .add({"-s", fmt::format("{}x{}", image.width, image.height), "-i", "pipe:0"})
      .add({"-c:v", "libwebp", "-lossless", "0", "-quality", std::to_string(clamp_quality(quality))})
      .add({"-compression_level", "6", "-f", "webp", "pipe:1"});

  FfmpegFeed ffmpeg = with_prefix("FFmpeg WebP Fehler: ", [&] { return FfmpegFeed(command); });
  // A converted image is a temporary, which lasts until `write` returns.
  with_prefix("FFmpeg WebP Pipe Fehler: ",
              [&] { ffmpeg.write(image.channels == kRgb ? image.bytes() : to_rgb(image).bytes()); });
  ProcessOutput result = with_prefix("FFmpeg WebP Abschlussfehler: ", [&] { return ffmpeg.finish(); });
  if (result.exit_code != 0 || result.standard_output.size() < kRiffHeaderSize + kRiffSizeLength)
    fail("FFmpeg WebP fehlgeschlagen");
  return with_riff_size(std::move(result.standard_output));
}

}  // namespace grove
