#pragma once

#include "media/image.h"
#include "slideshow/slideshow_records.h"

namespace grove {

enum class Transition { none, cut, fade, crossfade, slide };

/// What a request asks for, within the limits that can be rendered.
struct RenderSettings {
  static RenderSettings of(const SlideshowExportRequest& request);

  /// Both sides are even.
  PixelSize frame;
  std::uint32_t fps = 0;
  int crf = 0;
  double slide_sec = 0;
  Transition transition = Transition::none;
  double transition_sec = 0;
  bool ken_burns = false;
  /// None when videos play whole.
  std::optional<double> clip_sec;
  double music_level = 0;
  double ducked_level = 0;
};

}  // namespace grove
