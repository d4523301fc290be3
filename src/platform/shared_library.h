#pragma once

#include "platform/paths.h"

namespace grove {

/// Loads a library for the rest of the process and answers the address of one of its functions. Fails with the
/// loader's text. Any thread.
void* load_library_function(const Path& library, const char* name);

}  // namespace grove
