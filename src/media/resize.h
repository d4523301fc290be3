#pragma once

#include <cstdint>
#include <functional>

#include "media/image.h"

namespace grove {

enum class ResizeFilter { triangle, catmull_rom, lanczos3 };

/// The size that fits into a square of `max_edge` with the same shape: sides rounded, at least 1, never enlarged.
PixelSize fit_inside(PixelSize size, std::uint32_t max_edge);

/// Resamples to exactly `size`, on the calling thread. Alpha is filtered like any other channel; an empty picture
/// gives a blank one.
Image resize_image(const Image& image, PixelSize size, ResizeFilter filter);

/// A picture that is never whole in memory.
template <class Sample>
struct RowStream {
  /// The picture's own size. With a `shrink` above 1, each pixel of a row stands for a square of that side, and those
  /// at the right and lower edges reach beyond the picture.
  PixelSize size;
  std::uint32_t shrink = 1;
  std::size_t channels = kRgb;
  /// The rows from the top. Each is valid until the next is asked for.
  std::function<const Sample*()> next_row;
};

/// `resize_image` for a picture that is still being decoded. It keeps only the rows under the filter.
template <class Sample>
BasicImage<Sample> resize_rows(const RowStream<Sample>& source, PixelSize size, ResizeFilter filter);

}  // namespace grove
