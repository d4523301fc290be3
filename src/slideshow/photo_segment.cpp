/*
 * Renders a run of photos frame by frame and pipes the raw pixels to one ffmpeg process. For each
 * slide the renderer loads the image, draws the transition from the slide before, then the frames
 * that the slide has to itself. The timeline decides how many frames each part has, and the frame
 * writer supplies the buffers that they are drawn into. The length reported at the end comes from
 * the same timeline as the frames.
 */
#include "slideshow/photo_segment.h"

#include <cmath>

#include "slideshow/encoding.h"
#include "slideshow/frame_kernels.h"
#include "slideshow/frame_writer.h"
#include "slideshow/ken_burns.h"
#include "slideshow/run_timeline.h"

namespace grove {
namespace {

/// The silence outlasts the pictures, so that they decide the length.
constexpr double kSilenceMarginSec = 0.1;

// Counted in whole frames, so it matches what is piped rather than the sum of the requested
// seconds.
double length_of(const PhotoRun& run, const RenderSettings& settings) {
  return static_cast<double>(RunTimeline(settings, run.slides.size()).total_frames()) / settings.fps;
}

std::uint32_t weight_of(double share) {
  return static_cast<std::uint32_t>(std::lround(share * kWholeWeight));
}

struct LoadedSlide {
  /// Within the run.
  std::size_t index = 0;
  SlideImage image;
};

// Keeps references to the run, settings and job, which must outlive it. Constructing it already
// starts ffmpeg. If rendering throws, destroying `writer_` kills that process.
class RunRenderer {
 public:
  RunRenderer(const PhotoRun& run, const RenderSettings& settings, const SlideshowJob& job,
              const FfmpegCommand& command)
      : run_(run),
        settings_(settings),
        job_(job),
        timeline_(settings, run.slides.size()),
        loader_(run.slides, settings.ken_burns ? ken_burns_canvas(settings.frame) : settings.frame,
                run.temporary_folder),
        writer_(command, settings.frame, job.cancelled()) {}

  // At most two slides are held here at a time. The next one is loaded before the transition,
  // which needs both.
  ProcessOutput render() {
    LoadedSlide current{0, load(0)};
    render_own_frames(current);
    for (std::size_t index = 1; index < run_.slides.size(); ++index) {
      LoadedSlide next{index, load(index)};
      render_transition(current, next);
      current = std::move(next);
      render_own_frames(current);
    }
    return writer_.finish();
  }

 private:
  SlideImage load(std::size_t index) {
    try {
      // The loader hands out slides in its own order and `index` only names the one that failed,
      // so this must be called once per slide, in ascending order.
      return loader_.next();
    } catch (const Failure& failure) {
      throw UnreadableSlide(failure, run_.slides[index].position);
    }
  }

  void emit_frame(const std::function<void(Image&)>& draw) {
    // Checked for every frame, so a cancel does not have to wait for the slide to end.
    job_.stop_if_cancelled();
    writer_.hand_frame_to_writer(draw);
  }

  /// What a slide shows at its `frame`: its image as it is, or a window of it, drawn into `scratch`.
  const Image& picture(const LoadedSlide& slide, std::size_t frame, Image& scratch) {
    // The result may be the slide's own image, with `scratch` left untouched, so callers must use
    // what is returned.
    if (!settings_.ken_burns) return slide.image;
    const KenBurnsPreset& preset = ken_burns_preset(run_.slides[slide.index].position);
    render_ken_burns_frame(pool_, scratch, slide.image, preset, timeline_.time_of(frame));
    return scratch;
  }

  void render_own_frames(const LoadedSlide& slide) {
    job_.stop_if_cancelled();
    if (run_.on_slide) run_.on_slide(run_.slides[slide.index].position);
    const std::size_t end = timeline_.end_of_own_frames(slide.index);
    for (std::size_t frame = timeline_.first_own_frame(slide.index); frame < end; ++frame) {
      emit_frame([&](Image& target) {
        // The target doubles as scratch: a moving picture is drawn straight into it and then
        // darkened in place.
        const Image& shown = picture(slide, frame, target);
        const std::uint32_t factor = weight_of(timeline_.brightness(slide.index, frame));
        if (factor < kWholeWeight) {
          fade_frame_parallel(pool_, target, shown, factor);
        } else if (&shown != &target) {
          // Buffers come round with an older frame in them, so a still image has to be copied in
          // each time.
          target = shown;
        }
      });
    }
  }

  void render_transition(const LoadedSlide& from, const LoadedSlide& to) {
    for (std::size_t step = 0; step < timeline_.shared_frames(); ++step) {
      emit_frame([&](Image& target) {
        // The outgoing slide carries on where its own frames ended, so its motion does not halt.
        // With 120 frames per slide and 23 shared, it shows frames 97 to 119 while the incoming
        // one shows 0 to 22.
        const Image& outgoing = picture(from, timeline_.end_of_own_frames(from.index) + step, outgoing_);
        const Image& incoming = picture(to, step, incoming_);
        if (settings_.transition == Transition::slide) {
          render_slide_push(pool_, target, outgoing, incoming, timeline_.progress_of(step));
        } else {
          // Only crossfade gets here, as the other transitions have no shared frames.
          blend_frames_parallel(pool_, target, outgoing, incoming, weight_of(timeline_.progress_of(step)));
        }
      });
    }
  }

  const PhotoRun& run_;
  const RenderSettings& settings_;
  const SlideshowJob& job_;
  const RunTimeline timeline_;
  SlideLoader loader_;
  FrameWriter writer_;
  WorkerPool pool_{processor_count()};
  Image outgoing_ = Image::blank(settings_.frame);
  Image incoming_ = Image::blank(settings_.frame);
};

}  // namespace

FfmpegCommand photo_encode_command(const PhotoRun& run, const RenderSettings& settings) {
  const std::string size = fmt::format("{}x{}", settings.frame.width, settings.frame.height);
  const std::string silence_sec = fmt::format("{:.4f}", length_of(run, settings) + kSilenceMarginSec);
  auto command = FfmpegCommand::ffmpeg().add({"-v", "error"});
  // Raw video has no header, so size, format and rate must be given ahead of the input and agree
  // with the frames written.
  command.add({"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r", std::to_string(settings.fps), "-i", "pipe:0"});
  command.add({"-f", "lavfi", "-t", silence_sec, "-i", kSilence, "-map", "0:v:0", "-map", "1:a:0"});
  command.add(slideshow_encode_args(settings, "128k"));
  if (run.single_pass) command.add(kFastStart);
  return command.output(run.output, "mp4");
}

double render_slideshow_segment(const PhotoRun& run, const RenderSettings& settings, const SlideshowJob& job) {
  // Must come first: the timeline subtracts 1 from the slide count, and rendering loads slide 0
  // unconditionally.
  if (run.slides.empty()) return 0;
  const FfmpegCommand command = photo_encode_command(run, settings);
  check_ffmpeg_result(command, RunRenderer(run, settings, job, command).render(), run.output, "Foto-Folie rendern");
  return length_of(run, settings);
}

}  // namespace grove
