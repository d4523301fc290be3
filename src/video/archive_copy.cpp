#include "video/archive_copy.h"

#include <algorithm>
#include <chrono>

#include "base/text.h"
#include "db/asset_paths.h"
#include "media/ffmpeg.h"
#include "platform/pending_file.h"
#include "video/encoders.h"
#include "video/video_filter.h"

namespace grove {
namespace {

constexpr std::string_view kRemuxPreset = "remux_repair";
constexpr std::string_view kHevcPreset = "hevc_mp4";
constexpr int kH264Crf = 20;
constexpr int kHevcCrf = 23;

constexpr std::chrono::milliseconds kProgressInterval{250};
constexpr double kShortestMeasurableSeconds = 0.1;
/// The rest stands for the work after the encoding.
constexpr double kMaxEncodingPercent = 99.5;
constexpr std::uint64_t kSmallestVideoBytes = 1024;

constexpr std::string_view kSavingFailed = "Konvertierte Datei speichern fehlgeschlagen: ";

/// "clip_archiv.mp4", then "clip_2_archiv.mp4" and so on: a name in the output folder that the user chose, else one in
/// the source's folder.
Path numbered_output(const ConvertTask& task, const Path& source, std::uint64_t number) {
  std::string name = source.stem();
  if (number > 1) name += fmt::format("_{}", number);
  if (task.preset == kRemuxPreset) {
    name += "_repaired.mp4";
  } else {
    name += task.preset == kHevcPreset ? "_archiv_hevc.mp4" : "_archiv.mp4";
  }
  return name;
}

/// The output folder that the user chose, else the source's folder as it was reached.
const OpenFolder& folder_for(const ConvertTask& task, const OpenFolder& beside) {
  return task.output_folder ? *task.output_folder : beside;
}

FfmpegCommand convert_command(const ConvertTask& task, const Asset& source, std::shared_ptr<const Descriptor> file,
                              const Path& output) {
  auto ffmpeg = FfmpegCommand::ffmpeg();
  ffmpeg.add({"-v", "error", "-err_detect", "ignore_err", "-fflags", "+genpts+discardcorrupt"})
      .input(std::move(file), source.abs_path)
      .add({"-map", "0:v:0", "-map", "0:a?", "-map_metadata", "0"});
  if (task.preset == kRemuxPreset) {
    ffmpeg.add({"-c", "copy"});
  } else {
    ffmpeg.add({"-vf", build_video_filter(task.deinterlace, "auto")})
        .add(task.preset == kHevcPreset ? hevc_encode_args(kHevcCrf)
                                        : h264_encode_args({.crf = kH264Crf, .preset = "fast", .gop = 120}))
        .add({"-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k"});
  }
  return ffmpeg.add({"-movflags", "+faststart", "-progress", "pipe:1", "-nostats"}).output(output, "mp4");
}

/// Turns ffmpeg's seconds into percentages, and drops those that come too soon after the last.
std::function<void(double)> progress_in_percent(double duration, const std::function<void(double)>& on_progress) {
  using Clock = std::chrono::steady_clock;
  return [duration, on_progress, last_report = Clock::now()](double seconds) mutable {
    if (duration <= kShortestMeasurableSeconds || Clock::now() - last_report < kProgressInterval) return;
    on_progress(std::clamp(seconds / duration * 100, 0.0, kMaxEncodingPercent));
    last_report = Clock::now();
  };
}

void encode(const ConvertTask& task, const Asset& source, std::shared_ptr<const Descriptor> file, const Path& output,
            const std::function<void(double)>& on_progress) {
  const FfmpegCommand command =
      with_prefix("FFmpeg-Konverter Fehler: ", [&] { return convert_command(task, source, std::move(file), output); });
  const auto run = with_prefix("FFmpeg-Konverter Fehler: ", [&] {
    return run_ffmpeg_watched(
        command, {task.cancelled.get(), progress_in_percent(source.duration_sec.value_or(0), on_progress)});
  });
  if (!run) fail("Abgebrochen");
  if (run->exit_code == 0) return;
  if (const std::string complaint = command.complaint(run->standard_error); !complaint.empty()) fail("{}", complaint);
  fail("FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).");
}

void check_result(const Path& file) {
  const auto status = try_file_status(file);
  if (!status || status->size < kSmallestVideoBytes || !is_playable_video(file))
    fail("Konvertierte Datei ist leer oder beschädigt.");
}

Path take_free_name(PendingFile& copy, const ConvertTask& task, const Path& source, const OpenFolder& beside) {
  for (std::uint64_t number = 1;; ++number) {
    Path name = numbered_output(task, source, number);
    if (copy.commit_as_new(name)) return folder_for(task, beside).path() / name;
  }
}

/// Every step goes through the folder held open, the chosen one or the source's: another program may have put a link
/// in that folder's place since.
PendingFile begin_copy(const ConvertTask& task, Catalog& catalog, const Path& first_name, const OpenFolder& beside) {
  const OpenFolder& folder = folder_for(task, beside);
  remove_abandoned_files(folder, spare_catalogued_files(catalog));
  return PendingFile(folder, first_name);
}

}  // namespace

Path write_archive_copy(const ConvertTask& task, Catalog& catalog, const Asset& source, const OpenFolder& beside,
                        std::shared_ptr<const Descriptor> file, const std::function<void(double)>& on_progress) {
  const Path first_name = numbered_output(task, source.abs_path, 1);
  PendingFile copy = with_prefix(kSavingFailed, [&] { return begin_copy(task, catalog, first_name, beside); });
  encode(task, source, file, copy.path(), on_progress);
  check_result(copy.path());
  // Before it has its name, so that the watcher never sees it with another time.
  if (task.preserve_timestamps) ignoring_failure([&] { set_modified_time(copy.path(), file_status(*file).modified); });
  return with_prefix(kSavingFailed, [&] { return take_free_name(copy, task, source.abs_path, beside); });
}

}  // namespace grove
