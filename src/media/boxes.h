#pragma once

#include <string>
#include <vector>

#include "media/file_range.h"

namespace grove {

/// The building block of MP4 and HEIF files.
struct Box {
  std::string type;
  FileRange content;
};

/// The boxes that follow one another in `range`, up to the first that does not fit into it.
std::vector<Box> read_boxes(const FileRange& range);

}  // namespace grove
