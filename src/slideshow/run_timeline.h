#pragma once

#include "slideshow/render_settings.h"

namespace grove {

/// Which frames a run of one or more photos consists of. Slides and their frames are counted from 0.
class RunTimeline {
 public:
  RunTimeline(const RenderSettings& settings, std::size_t slide_count);

  std::size_t total_frames() const;

  /// The frames of `slide` that it has to itself. Those before and after belong to transitions.
  std::size_t first_own_frame(std::size_t slide) const { return slide > 0 ? shared_frames_ : 0; }
  std::size_t end_of_own_frames(std::size_t slide) const;

  /// How many frames two neighbours share.
  std::size_t shared_frames() const { return shared_frames_; }

  /// How far a slide's motion has come at its `frame`, from 0 to 1.
  double time_of(std::size_t frame) const;

  /// How far a fade or a transition has come at its `step`. Never quite 0 or 1.
  double progress_of(std::size_t step) const;

  /// 1, unless the slide fades in or out at this frame.
  double brightness(std::size_t slide, std::size_t frame) const;

 private:
  std::size_t slide_count_;
  std::size_t slide_frames_;
  std::size_t transition_frames_;
  std::size_t shared_frames_;
  bool fades_every_slide_;
};

}  // namespace grove
