#pragma once

#include <span>

#include "platform/open_folder.h"
#include "slideshow/export_state.h"

namespace grove {

/// Renders the slides into one MP4 file: each run of photos and each video becomes a segment, the segments are joined,
/// and the music is mixed in. Photos without music need only one pass. `name` in `folder` is replaced only by a file
/// that is whole; a failure or a cancel leaves nothing behind. A slide whose file cannot be read is left out; the show
/// fails only when nothing is left. Answers the files left out, in the order of the slides.
std::vector<Path> mux_slideshow_video(std::span<const SlideshowSlide> slides, const SlideshowExportRequest& request,
                                      const OpenFolder& folder, const Path& name, const SlideshowJob& job);

}  // namespace grove
