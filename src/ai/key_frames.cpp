/*
 * First the moments worth looking at are computed from a video's length, then ffmpeg writes the
 * picture at one such moment to a temporary JPEG, which is decoded into memory.
 */
#include "ai/key_frames.h"

#include <algorithm>

#include "media/decode.h"
#include "media/ffmpeg.h"
#include "platform/temporary_folder.h"

namespace grove {
namespace {

constexpr double kAssumedDuration = 10;
constexpr double kShortestDuration = 1;
/// Seeking closer to the end than this often finds no frame.
constexpr double kEndMargin = 0.3;
constexpr std::chrono::seconds kGrabTimeLimit{30};

int key_frame_count(double duration) {
  if (duration <= 8) return 2;
  return duration <= 60 ? 4 : 8;
}

}  // namespace

std::vector<double> key_frame_times(std::optional<double> duration_sec) {
  // In this order of arguments, a duration that is no number gives the shortest.
  const double duration = std::max(kShortestDuration, duration_sec.value_or(kAssumedDuration));
  const int count = key_frame_count(duration);
  // A video of 8 seconds is looked at after 2 and 6 seconds. One of 1 second would give 0.25 and
  // 0.75, but the end margin pulls the second back to 0.7.
  std::vector<double> times(count);
  for (int index = 0; index < count; ++index)
    times[index] = std::min((index + 0.5) * duration / count, duration - kEndMargin);
  return times;
}

Image grab_key_frame(const Path& video, double second, const std::atomic<bool>& cancelled) {
  const TemporaryFolder folder;
  const Path frame = folder / "kf.jpg";
  FfmpegCommand grab = FfmpegCommand::ffmpeg();
  // `-ss` stands before the input, so ffmpeg seeks there instead of decoding all that comes
  // before. `deint=1` deinterlaces only frames marked as interlaced, and `-2` keeps the height
  // even.
  grab.add({"-y", "-v", "error", "-err_detect", "ignore_err", "-ss", fmt::format("{:.2f}", second)})
      .input(video)
      .add({"-frames:v", "1", "-vf", "bwdif=mode=0:parity=-1:deint=1,scale=320:-2", "-q:v", "5"})
      .image_output(frame, "mjpeg");

  const auto end_if_cancelled = [&] {
    if (cancelled) fail("Abgebrochen");
  };
  const ProcessOutput output = run_process(grab.command(), kGrabTimeLimit, {.on_tick = end_if_cancelled});
  if (output.exit_code != 0) throw Failure(grab.complaint(output.standard_error));
  return decode_image(frame).image;
}

}  // namespace grove
