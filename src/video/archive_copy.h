#pragma once

#include <functional>
#include <memory>

#include "db/assets.h"
#include "db/connection.h"
#include "platform/descriptor.h"
#include "platform/open_folder.h"
#include "video/convert_records.h"

namespace grove {

/// Writes the task's copy of `source`, read from `file`, and answers its path. The copy goes into the output folder
/// that the task names, else into `beside`, the source's folder as it was reached, through which it is then written,
/// checked and named. It takes a name that is free at that moment, and only once it is known to play; after a failure
/// or a cancel nothing is left of it. `catalog` tells which files of that folder are assets.
Path write_archive_copy(const ConvertTask& task, Catalog& catalog, const Asset& source, const OpenFolder& beside,
                        std::shared_ptr<const Descriptor> file, const std::function<void(double)>& on_progress);

}  // namespace grove
