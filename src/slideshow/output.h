#pragma once

#include "platform/pending_file.h"

namespace grove {

/// The file beside `name` in `folder` that ffmpeg is to write.
PendingFile begin_slideshow_output(const OpenFolder& folder, const Path& name);

/// Gives the finished file its name in `folder`. Where the file system cannot rename, it is copied, but never over
/// anything.
void save_slideshow_output(PendingFile& finished, const OpenFolder& folder, const Path& name);

}  // namespace grove
