#pragma once

#include <optional>

#include "media/file_range.h"

namespace grove {

/// `heif` includes AVIF.
enum class ImageFormat { jpeg, png, gif, bmp, tiff, webp, heif };

/// Goes by the first bytes, since names lie. Fails when they cannot be read.
std::optional<ImageFormat> sniff_image_format(const FileRange& file);

}  // namespace grove
