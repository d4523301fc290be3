#pragma once

#include <functional>

#include "db/assets.h"
#include "video/convert_records.h"

namespace grove {

/// Writes the task's copy of `source` and answers its path. The copy takes a name that is free at that moment, and only
/// once it is known to play; after a failure or a cancel nothing is left of it.
Path write_archive_copy(const ConvertTask& task, const Asset& source, const std::function<void(double)>& on_progress);

}  // namespace grove
