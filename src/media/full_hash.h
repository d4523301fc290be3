#pragma once

#include <string>

#include "platform/paths.h"

namespace grove {

/// The BLAKE3 digest of all of a file's bytes, as 64 lower-case hexadecimal digits. Any thread.
std::string compute_full_hash(const Path& path);

}  // namespace grove
