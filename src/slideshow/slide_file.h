#pragma once

#include "platform/descriptor.h"
#include "slideshow/slideshow_records.h"

namespace grove {

/// Opens a slide's file for reading. An original is reached through its root's folder: beneath it, through no link,
/// and only where it is the file that the catalog knows, so that nothing put in its place or on its way since the scan
/// is rendered. Every read of an original for a show goes through this. Fails otherwise. Any thread.
Descriptor open_slide_file(const Path& path, const std::optional<SlideSource>& source);

}  // namespace grove
