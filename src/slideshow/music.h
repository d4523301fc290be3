#pragma once

#include <span>

#include "media/ffmpeg.h"
#include "slideshow/render_settings.h"

namespace grove {

/// The audio files below a folder, sorted, or the one file that `path` names. Never fails.
std::vector<std::string> list_audio_files_in_dir(const Path& path);

/// Those of the paths that name a file, in their order.
std::vector<Path> existing_music_files(std::span<const std::string> paths);

struct TimeSpan {
  double start_sec = 0;
  double end_sec = 0;
};

/// How long the music plays, and when it gives way to a video's own sound.
struct SoundPlan {
  double total_sec = 0;
  std::vector<TimeSpan> ducked;
};

/// The command, but for its output, that lays the tracks under `video`: one after another and over again, faded in and
/// out. It may leave a file in `temporary_folder`.
FfmpegCommand music_mix_command(const Path& video, std::span<const Path> tracks, const SoundPlan& plan,
                                const RenderSettings& settings, const Path& temporary_folder);

}  // namespace grove
