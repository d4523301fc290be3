#pragma once

#include <string_view>

#include "db/connection.h"
#include "platform/open_folder.h"

namespace grove {

/// Accepts a folder that the user chose for new files, unless it is empty or lies in the data folder or in a read-only
/// root; it need not exist. Answers its real location, which is the path to write to. Fails, too, when the roots
/// cannot be read. Locks `catalog` only to read them.
Path check_output_dir(std::string_view folder, const Path& data_folder, Catalog& catalog);

/// `check_output_dir` for a new file that the user named, unless its name is one that the program gives its own
/// unfinished files, which the next clean-up of its folder would remove.
Path check_output_file(std::string_view file, const Path& data_folder, Catalog& catalog);

/// The folder at `checked`, a location that `check_output_dir` answered, made where it is missing and held open, so
/// that all that is written and cleaned up until the last write lands in the folder that was checked: it is reached
/// from the top through no link, and a link that another program has put on the way since the check fails (ELOOP).
/// Any thread.
OpenFolder open_output_folder(const Path& checked);

}  // namespace grove
