#pragma once

#include "media/ffmpeg.h"
#include "slideshow/export_state.h"
#include "slideshow/render_settings.h"

namespace grove {

/// Puts the index in front, so that the finished video plays while it loads.
inline const std::vector<std::string> kFastStart = {"-movflags", "+faststart"};

inline constexpr const char* kSilence = "anullsrc=channel_layout=stereo:sample_rate=48000";

/// The codecs and formats that all segments share, so that they can be joined by copying.
std::vector<std::string> slideshow_encode_args(const RenderSettings& settings, const char* sound_bit_rate);

/// ffmpeg could not write its output for want of room, whatever the input.
class DiskFull : public Failure {
 public:
  using Failure::Failure;
};

/// Fails with `label` and what ffmpeg said when it ran `command`, unless it succeeded and `file` is a whole video. A
/// full disk fails with `DiskFull`.
void check_ffmpeg_result(const FfmpegCommand& command, const ProcessOutput& result, const Path& file,
                         std::string_view label);

/// Fails with `label` and what ffmpeg said, unless it succeeds.
ProcessOutput run_ffmpeg_cancellable(const FfmpegCommand& command, std::string_view label, const SlideshowJob& job);

/// Has `command` write the MP4 file `file`, and checks the result.
void write_video(FfmpegCommand command, const Path& file, std::string_view label, const SlideshowJob& job);

}  // namespace grove
