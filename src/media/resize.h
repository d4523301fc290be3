#pragma once

#include <cstdint>

#include "media/image.h"

namespace grove {

enum class ResizeFilter { triangle, catmull_rom, lanczos3 };

/// The size that fits into a square of `max_edge` with the same shape: sides rounded, at least 1, never enlarged.
PixelSize fit_inside(PixelSize size, std::uint32_t max_edge);

/// Resamples to exactly `size`, on the calling thread. Alpha is filtered like any other channel; an empty picture
/// gives a blank one.
Image resize_image(const Image& image, PixelSize size, ResizeFilter filter);

}  // namespace grove
