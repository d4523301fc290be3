#pragma once

#include "media/ffmpeg.h"
#include "slideshow/export_state.h"
#include "slideshow/render_settings.h"
#include "slideshow/slide_image.h"

namespace grove {

/// Photos that follow one another, with no video between them.
struct PhotoRun {
  std::vector<PhotoSlide> slides;
  Path output;
  Path temporary_folder;
  /// The run is the whole show, and `output` the finished video.
  bool single_pass = false;
  /// Hears the position of each slide as its turn comes.
  std::function<void(std::size_t)> on_slide;
};

/// A photo of the run that could not be read. `what()` is why.
class UnreadableSlide : public Failure {
 public:
  UnreadableSlide(const Failure& cause, std::size_t position) : Failure(cause.what()), position(position) {}
  /// In the whole show.
  std::size_t position;
};

/// The command that encodes the run's frames, which it reads from "pipe:0", with a silent track.
FfmpegCommand photo_encode_command(const PhotoRun& run, const RenderSettings& settings);

/// Composes every frame of the run in memory and has ffmpeg encode them. Answers the length in seconds. Memory does not
/// grow with the number of slides. A photo that cannot be read fails with `UnreadableSlide`.
double render_slideshow_segment(const PhotoRun& run, const RenderSettings& settings, const SlideshowJob& job);

}  // namespace grove
