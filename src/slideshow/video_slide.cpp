/*
 * Builds and runs the ffmpeg command that turns one video into a segment of the show. A probe
 * first tells whether the video has sound, which decides the inputs and the mapping. The length
 * limit is the clip length from the settings, else the known duration, else a fixed default.
 */
#include "slideshow/video_slide.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "slideshow/encoding.h"
#include "slideshow/slide_file.h"

namespace grove {
namespace {

constexpr double kShortestLimitSec = 1;
constexpr double kUnknownDurationLimitSec = 60;

// The first scale turns stretched pixels into square ones: 720x576 with a ratio of 16/15 becomes
// 768x576. Only then does fitting into the frame keep the true shape, with black bars filling the
// rest.
std::string video_filter(const RenderSettings& settings) {
  std::string filter = fmt::format(
      "bwdif=mode=0:parity=-1:deint=1,scale='trunc(iw*sar/2)*2':'trunc(ih/2)*2',setsar=1,"
      "scale={0}:{1}:force_original_aspect_ratio=decrease:flags=lanczos,pad={0}:{1}:(ow-iw)/2:(oh-ih)/2:black,fps={2}",
      settings.frame.width, settings.frame.height, settings.fps);
  if (settings.transition_sec > 0) filter += fmt::format(",fade=t=in:st=0:d={:.2f}", settings.transition_sec);
  return filter;
}

/// Each run of ffmpeg reads it from its start, as it is opened anew.
FfmpegCommand& add_video_input(FfmpegCommand& command, const SlideshowSlide& video) {
  if (!video.source) return command.input(video.path);
  return command.input(std::make_shared<const Descriptor>(open_slide_file(video.path, video.source)), video.path);
}

/// A video that cannot be probed counts as silent.
bool has_sound(const SlideshowSlide& video, const SlideshowJob& job) {
  const auto probe = [&] {
    auto command = FfmpegCommand::ffprobe();
    // Prints a line for the first audio stream and nothing without one, so blank output means
    // silence.
    command.add({"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=codec_type", "-of", "csv=p=0"});
    const auto result = run_ffmpeg_watched(add_video_input(command, video), {.cancelled = &job.cancelled()});
    return result && result->exit_code == 0 && !trim(result->standard_output).empty();
  };
  return ignoring_failure(probe).value_or(false);
}

FfmpegCommand segment_command(const SlideshowSlide& video, bool with_sound, double limit_sec,
                              const RenderSettings& settings) {
  const std::string limit = fmt::format("{:.3f}", limit_sec);
  auto command = FfmpegCommand::ffmpeg();
  add_video_input(command.add({"-v", "error", "-err_detect", "ignore_err", "-fflags", "+genpts+discardcorrupt"}),
                  video);
  // The generated silence is the second input, hence "1:a:0" in the mapping below.
  if (!with_sound) command.add({"-f", "lavfi", "-t", limit, "-i", kSilence});
  // This limit also ends the padded sound, which `apad` would otherwise continue forever.
  command.add({"-t", limit, "-map", "0:v:0", "-map", with_sound ? "0:a:0" : "1:a:0", "-vf", video_filter(settings)});
  // Sound that ends before its picture would leave a hole in the joined track, and the music would fall into it.
  if (with_sound) command.add({"-af", "apad"});
  return command.add(slideshow_encode_args(settings, "192k"));
}

}  // namespace

double render_video_slide(const SlideshowSlide& video, const Path& segment, const RenderSettings& settings,
                          const SlideshowJob& job) {
  const double duration = video.duration_sec.value_or(0);
  // Absent, zero, negative, infinite and NaN durations all count as unknown.
  const bool is_known = duration > 0 && std::isfinite(duration);
  const double limit =
      settings.clip_sec.value_or(is_known ? std::max(duration, kShortestLimitSec) : kUnknownDurationLimitSec);
  write_video(segment_command(video, has_sound(video, job), limit, settings), segment, "Video-Folie rendern", job);
  // With a clip length of 5, a video of 3 seconds answers 3 and one of 10 answers 5. Without a
  // clip length, 0.4 is rendered with a limit of 1 but answers 0.4, and an unknown duration
  // answers 60.
  return is_known ? std::min(duration, limit) : limit;
}

}  // namespace grove
