#pragma once

#include <string_view>

#include "db/connection.h"

namespace grove {

/// Accepts a folder that the user chose for new files, unless it is empty or lies in the data folder or in a read-only
/// root; it need not exist. Answers its real location, which is the path to write to. Fails, too, when the roots
/// cannot be read. Locks `catalog` only to read them.
Path check_output_dir(std::string_view folder, const Path& data_folder, Catalog& catalog);

}  // namespace grove
