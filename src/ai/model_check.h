#pragma once

#include <string_view>

#include "platform/paths.h"

namespace grove {

/// Fails, naming `file_name`, unless the file is what the program needs under that name: a model that loads and takes
/// and gives the tensors that the program feeds it and reads, or a tokenizer that our loader accepts. Other names are
/// not checked. Any thread.
void check_model_interface(const Path& path, std::string_view file_name);

}  // namespace grove
