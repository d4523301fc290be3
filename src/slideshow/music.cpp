/*
 * Finds the music files and builds the two ffmpeg commands that put them under a show. The first
 * brings all tracks to one format and joins them into a WAV file, the second loops that file,
 * lowers it during the ducked spans and mixes it with the video's own sound. Both describe their
 * filters as a text graph, which goes through a script file when it is long.
 */
#include "slideshow/music.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "platform/pending_file.h"
#include "slideshow/encoding.h"

namespace grove {
namespace {

constexpr std::array<std::string_view, 8> kAudioExtensions = {"mp3", "wav", "ogg", "m4a", "aac", "wma", "flac", "opus"};
constexpr double kFadeInSec = 1;
constexpr double kFadeOutSec = 1.5;
/// From this length on, the graph goes through a file rather than the command line.
constexpr std::size_t kLongGraphBytes = 16'000;
/// ffmpeg opens all tracks at once, and a whole collection has more than it may. These last for half a day.
constexpr std::size_t kMostTracks = 256;

// Each term is 1 inside its span and 0 outside. Overlapping spans add up to more than 1, which
// `if` still takes as true.
std::vector<std::string> format_between_terms(std::span<const TimeSpan> spans) {
  std::vector<std::string> terms;
  for (const auto& [start, end] : spans) terms.push_back(fmt::format("between(t,{:.2f},{:.2f})", start, end));
  return terms;
}

/// Added up in halves, because ffmpeg refuses an expression that nests 100 deep, as a plain sum of that many does.
std::string sum_of(std::span<const std::string> terms) {
  // Halving goes on until a part has at most 32 terms: 100 terms become four sums of 25, nested
  // only two deep.
  constexpr std::size_t kLongestPlainSum = 32;
  if (terms.size() <= kLongestPlainSum) return join(terms, "+");
  const std::size_t half = terms.size() / 2;
  return fmt::format("({})+({})", sum_of(terms.first(half)), sum_of(terms.subspan(half)));
}

std::string volume_expression(const SoundPlan& plan, const RenderSettings& settings) {
  if (plan.ducked.empty()) return fmt::format("{:.3f}", settings.music_level);
  // One span from 4 to 9.5 s with levels 0.07 and 0.35 gives if(between(t,4.00,9.50),0.070,0.350).
  return fmt::format("if({},{:.3f},{:.3f})", sum_of(format_between_terms(plan.ducked)), settings.ducked_level,
                     settings.music_level);
}

std::string join_graph(std::size_t track_count) {
  std::string tracks;
  std::string labels;
  for (std::size_t k = 0; k < track_count; ++k) {
    // concat needs inputs of one format, so each track is converted before it is labelled.
    tracks += fmt::format("[{0}:a]aresample=48000,aformat=sample_fmts=fltp:channel_layouts=stereo[m{0}];", k);
    labels += fmt::format("[m{}]", k);
  }
  return fmt::format("{}{}concat=n={}:v=0:a=1,asetpts=N/SR/TB[music]", tracks, labels, track_count);
}

// Input 0 is the video and input 1 the music. The quotes keep the commas in the volume expression
// from ending the filter, and eval=frame has it worked out again as `t` advances. The fade-out of
// a 60 s show starts at 58.5 s, and that of a show under 1.5 s at 0. normalize=0 stops amix from
// turning both sounds down.
std::string mix_graph(const SoundPlan& plan, const RenderSettings& settings) {
  // Joined segments overlap by their encoders' lead-in. Unless that is dropped from [own], the music runs ahead.
  return fmt::format(
      "[1:a]asetpts=N/SR/TB,atrim=0:{:.3f},"
      "volume='{}':eval=frame,afade=t=in:st=0:d={:.1f},afade=t=out:st={:.2f}:d={:.1f}[bg];"
      "[0:a]aresample=async=1:min_hard_comp=0.01[own];"
      "[own][bg]amix=inputs=2:duration=first:dropout_transition=1:normalize=0[aout]",
      std::max(plan.total_sec, 1.0), volume_expression(plan, settings), kFadeInSec,
      std::max(plan.total_sec - kFadeOutSec, 0.0), kFadeOutSec);
}

std::vector<std::string> graph_arguments(const std::string& graph, const Path& temporary_folder) {
  if (graph.size() < kLongGraphBytes) return {"-filter_complex", graph};
  // Both commands use this name, so the join has to have run before the mix is built with the same
  // folder.
  const Path script = temporary_folder / "music_filter.txt";
  with_prefix("Filter-Skript Fehler: ", [&] { write_file_atomically(script, graph, Durability::unsynced); });
  return {"-filter_complex_script", script};
}

}  // namespace

bool is_audio_file(const Path& path) {
  return std::ranges::count(kAudioExtensions, to_ascii_lower(file_extension(path).value_or(""))) > 0;
}

std::vector<std::string> list_audio_files_in_dir(const Path& path) {
  std::vector<std::string> found;
  const auto collect_audio_files = [&](const Path& file) {
    if (is_audio_file(file)) found.push_back(to_valid_utf8(file.native()));
    return true;
  };
  // A single file passes the same test, so one with another extension gives an empty list.
  if (is_file(path)) collect_audio_files(path);
  if (is_folder(path)) for_each_file(path, collect_audio_files);
  std::ranges::sort(found);
  return found;
}

std::vector<Path> existing_music_files(std::span<const std::string> paths) {
  std::vector<Path> files(paths.begin(), paths.end());
  std::erase_if(files, [](const Path& file) { return !is_file(file); });
  return files;
}

FfmpegCommand join_tracks_command(std::span<const Path> tracks, double seconds, const Path& music,
                                  const Path& temporary_folder) {
  // Cut before the inputs are added, since the graph must name exactly as many inputs as the
  // command has.
  tracks = tracks.first(std::min(tracks.size(), kMostTracks));
  auto command = FfmpegCommand::ffmpeg().add({"-v", "error"});
  for (const Path& track : tracks) command.sound_input(track);
  command.add(graph_arguments(join_graph(tracks.size()), temporary_folder));
  // The limit ends the file even if tracks are left over. A plain WAV header cannot count beyond 4
  // GiB, about six hours of 16-bit stereo at 48 kHz, hence rf64.
  return command.add({"-map", "[music]", "-t", fmt::format("{:.3f}", seconds), "-rf64", "auto"}).output(music, "wav");
}

FfmpegCommand music_mix_command(const Path& video, const Path& music, const SoundPlan& plan,
                                const RenderSettings& settings, const Path& temporary_folder) {
  // The loop option applies to the input that follows it, so it has to stand between the video and
  // the music.
  auto command =
      FfmpegCommand::ffmpeg().add({"-v", "error"}).input(video).add({"-stream_loop", "-1"}).sound_input(music);
  command.add(graph_arguments(mix_graph(plan, settings), temporary_folder));
  command.add({"-map", "0:v:0", "-map", "[aout]", "-c:v", "copy", "-c:a", "aac", "-b:a", "192k", "-shortest"});
  return command.add(kFastStart);
}

}  // namespace grove
