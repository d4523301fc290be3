/*
 * Renders a show into one MP4 along one of two paths. Photos without music go straight to the
 * output in a single pass; otherwise each run of photos and each video becomes a file in a
 * temporary folder, and ffmpeg joins these by copying. With music, the segments' lengths then
 * decide how long the joined tracks must last and where they are ducked. Unreadable slides are
 * gathered along the way, and the first such failure becomes the error if nothing is left to show.
 */
#include "slideshow/assembly.h"

#include <algorithm>

#include "base/text.h"
#include "media/metadata.h"
#include "platform/temporary_folder.h"
#include "slideshow/encoding.h"
#include "slideshow/music.h"
#include "slideshow/output.h"
#include "slideshow/photo_segment.h"
#include "slideshow/video_slide.h"

namespace grove {
namespace {

// How far the progress bar has come when the last slide is rendered, and while the segments are joined.
constexpr double kSinglePassPercent = 95;
constexpr double kSegmentsPercent = 84;
constexpr double kMuxingPercent = 88;

// `seconds` is the length that the renderer answered; `plan_sound` falls back on it when the
// file's metadata gives none.
struct SlideshowSegment {
  Path path;
  double seconds = 0;
  bool is_video = false;
};

bool is_video(const SlideshowSlide& slide) {
  return slide.media_type == MediaType::video;
}

// Lays the segments end to end, so they must come in the order in which they are joined. Photos of
// 10 s and then a video of 5.1 s give one ducked stretch from 10 to 15.1, and a total of 15.1.
SoundPlan plan_sound(std::span<const SlideshowSegment> segments, const SlideshowJob& job) {
  SoundPlan plan;
  for (const SlideshowSegment& segment : segments) {
    job.stop_if_cancelled();
    // A segment's sound outlasts its pictures by up to a tenth of a second, which adds up over a show.
    const double seconds = read_video_metadata(segment.path).duration_sec.value_or(segment.seconds);
    // Comes before the total grows, because the total so far is where this video begins.
    if (segment.is_video) plan.ducked.push_back({plan.total_sec, plan.total_sec + seconds});
    plan.total_sec += seconds;
  }
  return plan;
}

// Good for one `write`: the files left out and the first failure are not cleared between calls.
// Slides, settings, folder and job are borrowed and must outlive it.
class Assembly {
 public:
  Assembly(std::span<const SlideshowSlide> slides, const RenderSettings& settings, const Path& folder,
           const SlideshowJob& job)
      : slides_(slides), settings_(settings), folder_(folder), job_(job) {}

  /// Answers the files that were left out because they could not be read.
  std::vector<Path> write(std::span<const Path> music, const Path& output) {
    if (music.empty() && std::ranges::none_of(slides_, is_video)) {
      render_photos(0, output, true);
      // Every slide left out has passed through `leave_out`, so the first failure is set here.
      // That holds only if there was at least one slide, which the caller must ensure.
      if (left_out_.size() == slides_.size()) throw Failure(*first_failure_);
      return left_out_;
    }
    const std::vector<SlideshowSegment> segments = render_segments();
    if (segments.empty()) throw Failure(*first_failure_);
    job_.update_slideshow_progress(slides_.size(), slides_.size(), kMuxingPercent, SlideshowStatus::muxing,
                                   "Füge Folien & Hintergrundmusik zusammen…");
    if (music.empty()) {
      write_video(join_command(segments).add(kFastStart), output, "Diashow-Zusammenführung", job_);
    } else {
      mix_music(segments, music, output);
    }
    return left_out_;
  }

 private:
  // `position` counts from 0 over the whole show, not within a segment. The percentage covers the
  // slides before this one: position 3 of 8 gives 3 / 8 × 84 = 31.5, announced as slide 4 of 8.
  void report_slide(std::string_view kind, std::size_t position, double full_percent) const {
    const std::size_t total = slides_.size();
    job_.update_slideshow_progress(
        position + 1, total, static_cast<double>(position) / static_cast<double>(total) * full_percent,
        SlideshowStatus::rendering, fmt::format("Rendere {} {} von {}…", kind, position + 1, total));
  }

  void leave_out(std::size_t position, const Failure& failure) {
    left_out_.push_back(slides_[position].path);
    if (!first_failure_) first_failure_ = failure.what();
  }

  /// Renders the photos from `first` up to the next video, and answers their length. Those that cannot be read are
  /// left out, and then the run is rendered anew; none left gives the length 0 and no file.
  double render_photos(std::size_t first, const Path& file, bool single_pass) {
    // Indexed by position in the whole show, which each slide of the run carries along, so that
    // `failure.position` fits as it is.
    std::vector<bool> unreadable(slides_.size());
    for (;;) {
      PhotoRun run{.output = file, .temporary_folder = folder_, .single_pass = single_pass};
      for (std::size_t i = first; i < slides_.size() && !is_video(slides_[i]); ++i)
        if (!unreadable[i]) run.slides.push_back({slides_[i].path, i, slides_[i].source});
      run.on_slide = [&](std::size_t position) {
        report_slide("Folie", position, single_pass ? kSinglePassPercent : kSegmentsPercent);
      };
      try {
        return render_slideshow_segment(run, settings_, job_);
      } catch (const UnreadableSlide& failure) {
        // Without this mark the next turn would meet the same photo again; with it, each retry has
        // one photo fewer.
        unreadable[failure.position] = true;
        leave_out(failure.position, failure);
      }
    }
  }

  std::optional<double> render_video(std::size_t position, const Path& file) {
    report_slide("Video", position, kSegmentsPercent);
    try {
      return render_video_slide(slides_[position], file, settings_, job_);
    } catch (const DiskFull&) {
      // A full disk says nothing about this video and would hit the next ones too. `DiskFull` is
      // itself a `Failure`, so it must be caught first.
      throw;
    } catch (const Failure& failure) {
      // A cancel can also surface as a plain `Failure`, as in `run_ffmpeg_cancellable`, and must
      // not count as an unreadable video.
      job_.stop_if_cancelled();
      leave_out(position, failure);
      return std::nullopt;
    }
  }

  std::vector<SlideshowSegment> render_segments() {
    std::vector<SlideshowSegment> segments;
    for (std::size_t i = 0; i < slides_.size(); ++i) {
      job_.stop_if_cancelled();
      // Numbered by the segments kept, so a slide that fails passes its file name on to the next.
      const Path file = folder_ / fmt::format("seg_{:05}.mp4", segments.size());
      if (is_video(slides_[i])) {
        if (const auto seconds = render_video(i, file)) segments.push_back({file, *seconds, true});
      } else if (i == 0 || is_video(slides_[i - 1])) {
        // Reached only at the first photo of a run, which is rendered whole. Photo, photo, video,
        // photo starts runs at 0 and 3 and gives three segments.
        const double seconds = render_photos(i, file, false);
        if (seconds > 0) segments.push_back({file, seconds, false});
      }
    }
    job_.stop_if_cancelled();
    return segments;
  }

  FfmpegCommand join_command(std::span<const SlideshowSegment> segments) const {
    std::string lines;
    // Nothing can be escaped inside single quotes in the list, so a quote in a path closes them,
    // follows escaped, and opens them again: it's becomes 'it'\''s'.
    for (const SlideshowSegment& segment : segments)
      lines += fmt::format("file '{}'\n", replace_all(segment.path.native(), "'", R"('\'')"));
    const Path list = folder_ / "concat.txt";
    with_prefix("Concat-Liste Fehler: ", [&] { write_file_atomically(list, lines, Durability::unsynced); });
    return FfmpegCommand::ffmpeg().add({"-v", "error"}).concat_input(list).add({"-c", "copy"});
  }

  Path joined_file(std::span<const SlideshowSegment> segments) const {
    if (segments.size() == 1) return segments.front().path;
    Path joined = folder_ / "slideshow_raw.mp4";
    write_video(join_command(segments), joined, "Diashow-Segmente verbinden", job_);
    return joined;
  }

  void mix_music(std::span<const SlideshowSegment> segments, std::span<const Path> tracks, const Path& output) const {
    constexpr std::string_view kLabel = "Musik-Mix & Audio-Ducking";
    const Path video = joined_file(segments);
    // Planned before the tracks are joined, since they need the show's total length.
    const SoundPlan plan = plan_sound(segments, job_);
    const Path music = folder_ / "music.wav";
    run_ffmpeg_cancellable(join_tracks_command(tracks, plan.total_sec, music, folder_), kLabel, job_);
    write_video(music_mix_command(video, music, plan, settings_, folder_), output, kLabel, job_);
  }

  std::span<const SlideshowSlide> slides_;
  const RenderSettings& settings_;
  const Path& folder_;
  const SlideshowJob& job_;
  std::vector<Path> left_out_;
  std::optional<std::string> first_failure_;
};

}  // namespace

std::vector<Path> mux_slideshow_video(std::span<const SlideshowSlide> slides, const SlideshowExportRequest& request,
                                      const OpenFolder& folder, const Path& name, const SlideshowJob& job) {
  const auto working = with_prefix("Temp-Ordner Fehler: ", [] { return TemporaryFolder(); });
  const RenderSettings settings = RenderSettings::of(request);
  PendingFile output = begin_slideshow_output(folder, name);
  std::vector<Path> left_out =
      Assembly(slides, settings, working.path(), job).write(existing_music_files(request.music_paths), output.path());
  // The last chance to cancel before the file takes its final name.
  job.stop_if_cancelled();
  save_slideshow_output(output, folder, name);
  return left_out;
}

}  // namespace grove
