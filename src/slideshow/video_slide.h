#pragma once

#include "slideshow/export_state.h"
#include "slideshow/render_settings.h"

namespace grove {

/// Makes a segment of a video: fitted into the frame, faded in, cut to its allowed length, and with sound all through.
/// Answers the length in seconds, as far as the catalog knows it.
double render_video_slide(const SlideshowSlide& video, const Path& segment, const RenderSettings& settings,
                          const SlideshowJob& job);

}  // namespace grove
