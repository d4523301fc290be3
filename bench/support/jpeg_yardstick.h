#pragma once

#include "platform/paths.h"

// libjpeg-turbo alone, as the least that the program's work on a JPEG can cost. These stop the process on a broken
// file: they are only given good ones.

namespace grove {

/// Reads and decodes a JPEG, reduced to 1/`shrink` (1, 2, 4 or 8) inside the codec, and drops the pixels.
void decode_jpeg(const Path& photo, unsigned shrink);

/// Decodes a JPEG whole and saves it again at `quality`.
void recompress_jpeg(const Path& photo, const Path& target, int quality);

}  // namespace grove
