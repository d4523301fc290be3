#pragma once

#include <vector>

#include "platform/paths.h"

// libjpeg-turbo alone, as the least that the program's work on a JPEG can cost. These stop the process on a broken
// file: they are only given good ones.

namespace grove {

/// Reads and decodes a JPEG, reduced to 1/`shrink` (1, 2, 4 or 8) inside the codec, and drops the pixels.
void decode_jpeg(const Path& photo, unsigned shrink);

/// A decoded JPEG: rows of red, green and blue bytes from the top.
struct JpegPixels {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;
};

/// Reads and decodes a JPEG whole, and keeps the pixels.
JpegPixels read_jpeg_pixels(const Path& photo);

/// Decodes a JPEG whole and saves it again at `quality`.
void recompress_jpeg(const Path& photo, const Path& target, int quality);

}  // namespace grove
