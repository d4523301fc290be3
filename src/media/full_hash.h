#pragma once

#include <string>

#include "platform/descriptor.h"

namespace grove {

/// The BLAKE3 digest of all of a file's bytes, as 64 lower-case hexadecimal digits. Any thread.
std::string compute_full_hash(const Path& path);

/// The same for an open file, read from its start.
std::string compute_full_hash(const Descriptor& file);

}  // namespace grove
