#pragma once

#include <span>

#include "media/ffmpeg.h"
#include "slideshow/render_settings.h"

namespace grove {

/// Whether the file's name is that of music that a slideshow plays.
bool is_audio_file(const Path& path);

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

// Both commands may leave a file in `temporary_folder`.

/// The command that writes the tracks, one after another and for at most `seconds`, into the WAV file `music`. Looping
/// that file costs no memory, whereas ffmpeg's loop filter would keep all that it has played.
FfmpegCommand join_tracks_command(std::span<const Path> tracks, double seconds, const Path& music,
                                  const Path& temporary_folder);

/// The command, but for its output, that lays `music` under `video`: over and over, faded in and out.
FfmpegCommand music_mix_command(const Path& video, const Path& music, const SoundPlan& plan,
                                const RenderSettings& settings, const Path& temporary_folder);

}  // namespace grove
