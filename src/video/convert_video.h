#pragma once

#include <functional>

#include "organise/file_access.h"
#include "video/convert_records.h"

namespace grove {

/// Makes the MP4 copy of one video and answers its path. A copy inside the source's root enters the catalog. The source
/// goes to the trash, if it is to, only after all else has succeeded; a finished copy stays whatever fails after it.
///
/// The context's catalog is the write connection, which is never held while ffmpeg runs. `on_progress` hears a
/// percentage, at most four times a second.
Path convert_video_to_archive(const ConvertTask& task, const FileContext& context,
                              const std::function<void(double)>& on_progress);

}  // namespace grove
