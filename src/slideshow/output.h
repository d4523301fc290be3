#pragma once

#include "platform/pending_file.h"

namespace grove {

/// The file beside `target` that ffmpeg is to write. Creates the folders above it.
PendingFile begin_slideshow_output(const Path& target);

/// Gives the finished file its name. Where the file system cannot rename, it is copied, but never over anything.
void save_slideshow_output(PendingFile& finished, const Path& target);

}  // namespace grove
