#pragma once

#include <string>
#include <string_view>

#include "media/image.h"

// Each answers the bytes of a file, or fails with the encoder's own text. Any thread. A file has no metadata but the
// EXIF data that it is given, as a TIFF header and what follows (`exif_for_copy`).

namespace grove {

enum class JpegChroma {
  /// Colour has half the resolution, except at the highest qualities.
  by_quality,
  /// 4:4:4 at every quality.
  full,
};

/// `quality` runs from 1 to 100. Alpha is dropped, without blending.
std::string encode_jpeg(const Image& image, int quality, JpegChroma chroma = JpegChroma::by_quality,
                        std::string_view exif = {});

/// RGB or RGBA as the picture is, with adaptive row filters.
std::string encode_png(const Image& image, std::string_view exif = {});
std::string encode_png(const DeepImage& image);

std::string encode_lossless_webp(const Image& image);

}  // namespace grove
