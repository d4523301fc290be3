#pragma once

#include <chrono>
#include <string_view>

#include "media/ffmpeg.h"

namespace grove {

/// The start of a command that has ffmpeg read one frame of a photo, within a limit on its pixels.
FfmpegCommand photo_frame_command(const Path& photo);
FfmpegCommand photo_frame_command(std::shared_ptr<const Descriptor> photo, const Path& name);

/// Runs `command` with `file` as its `image_output`. Fails unless that leaves a picture there: with the runner's text
/// or with what ffmpeg said, which may be nothing. Any thread.
void write_frame(FfmpegCommand command, const Path& file, std::string_view codec, std::chrono::seconds time_limit);

}  // namespace grove
