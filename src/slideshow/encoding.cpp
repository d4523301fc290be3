/*
 * Builds the ffmpeg arguments that the segments share, runs ffmpeg so that a cancel can stop it,
 * and turns its failures into errors that begin with the step's label. `write_video` ties this
 * together: it adds the output, runs the command and then checks the file.
 */
#include "slideshow/encoding.h"

#include <cerrno>
#include <cstring>

#include "base/text.h"
#include "video/encoders.h"

namespace grove {
namespace {

// Counted in frames: at 30 frames a second, 150 are 5 seconds.
constexpr std::uint32_t kKeyframeInterval = 150;

[[noreturn]] void fail_step(std::string_view label, const FfmpegCommand& command, const ProcessOutput& result) {
  // Also when ffmpeg ran out of room while it wrote the trailer, and still exited with 0.
  if (result.standard_error.find(strerrordesc_np(ENOSPC)) != std::string::npos)
    throw DiskFull(fmt::format("{}: Der Datenträger ist voll.", label));
  fail("{}: {}", label, command.complaint(result.standard_error));
}

}  // namespace

// Segments are joined with `-c copy`, so frame rate, time scale, pixel format and sound format
// must not differ between them; only the sound's bit rate is left to the caller.
std::vector<std::string> slideshow_encode_args(const RenderSettings& settings, const char* sound_bit_rate) {
  auto arguments = h264_encode_args({.crf = settings.crf,
                                     .preset = "faster",
                                     .gop = kKeyframeInterval,
                                     .scale_by_size = true,
                                     .pixels = std::uint64_t{settings.frame.width} * settings.frame.height});
  arguments.insert(arguments.end(),
                   {"-pix_fmt", "yuv420p", "-r", std::to_string(settings.fps), "-video_track_timescale", "90000",
                    "-c:a", "aac", "-b:a", sound_bit_rate, "-ar", "48000", "-ac", "2", "-shortest"});
  return arguments;
}

void check_ffmpeg_result(const FfmpegCommand& command, const ProcessOutput& result, const Path& file,
                         std::string_view label) {
  // An exit code of 0 is not proof enough, so the file itself is checked as well.
  if (result.exit_code != 0 || !is_playable_video(file)) fail_step(label, command, result);
}

ProcessOutput run_ffmpeg_cancellable(const FfmpegCommand& command, std::string_view label, const SlideshowJob& job) {
  std::optional<ProcessOutput> result;
  try {
    result = run_ffmpeg_watched(command, {.cancelled = &job.cancelled()});
  } catch (const Failure& failure) {
    fail("{}: FFmpeg nicht ausführbar ({})", label, failure.what());
  }
  // No result means that the run was cancelled; a program that ran and failed has a result with
  // its exit code.
  if (!result) fail("Abgebrochen");
  if (result->exit_code != 0) fail_step(label, command, *result);
  return std::move(*result);
}

void write_video(FfmpegCommand command, const Path& file, std::string_view label, const SlideshowJob& job) {
  command.output(file, "mp4");
  check_ffmpeg_result(command, run_ffmpeg_cancellable(command, label, job), file, label);
}

}  // namespace grove
