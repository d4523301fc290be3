/*
 * Lays out a run in whole frames, so that frame counts, progress and brightness agree. Overlapping
 * transitions take their frames from both neighbours, and the others only change brightness.
 */
#include "slideshow/run_timeline.h"

#include <algorithm>
#include <cmath>

namespace grove {
namespace {

// Rounds half up: 0.75 s at 30 fps is 22.5, so 23 frames.
std::size_t frames_in(double seconds, std::uint32_t fps) {
  return static_cast<std::size_t>(std::llround(seconds * fps));
}

bool overlaps(Transition transition) {
  return transition == Transition::crossfade || transition == Transition::slide;
}

}  // namespace

RunTimeline::RunTimeline(const RenderSettings& settings, std::size_t slide_count)
    : slide_count_(slide_count),
      slide_frames_(frames_in(settings.slide_sec, settings.fps)),
      transition_frames_(std::min(frames_in(settings.transition_sec, settings.fps), slide_frames_ / 3)),
      shared_frames_(overlaps(settings.transition) ? transition_frames_ : 0),
      fades_every_slide_(settings.transition == Transition::fade) {}

std::size_t RunTimeline::total_frames() const {
  // Three slides of 120 frames with 23 shared make 360 - 46 = 314. Needs at least one slide.
  return slide_frames_ * slide_count_ - shared_frames_ * (slide_count_ - 1);
}

std::size_t RunTimeline::end_of_own_frames(std::size_t slide) const {
  return slide + 1 < slide_count_ ? slide_frames_ - shared_frames_ : slide_frames_;
}

double RunTimeline::time_of(std::size_t frame) const {
  return static_cast<double>(frame) / static_cast<double>(slide_frames_ - 1);
}

double RunTimeline::progress_of(std::size_t step) const {
  // The half step keeps progress off 0 and 1, so no frame merely repeats a neighbour: 23 steps run
  // from 0.022 to 0.978.
  return (static_cast<double>(step) + 0.5) / static_cast<double>(transition_frames_);
}

double RunTimeline::brightness(std::size_t slide, std::size_t frame) const {
  // `frame` must be below the slide's length, or this wraps.
  const std::size_t frames_left = slide_frames_ - 1 - frame;
  if (frame < transition_frames_ && (fades_every_slide_ || slide == 0)) return progress_of(frame);
  if (frames_left < transition_frames_ && (fades_every_slide_ || slide + 1 == slide_count_))
    return progress_of(frames_left);
  return 1;
}

}  // namespace grove
