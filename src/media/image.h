#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace grove {

struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

inline constexpr std::size_t kRgb = 3;
inline constexpr std::size_t kRgba = 4;

/// A picture in memory: rows from the top without padding. Alpha is not premultiplied.
template <class Sample>
struct BasicImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// `kRgb` or `kRgba`. Decoders expand grey.
  std::size_t channels = kRgb;
  std::vector<Sample> pixels;

  /// All samples zero.
  static BasicImage blank(PixelSize size, std::size_t channels = kRgb) {
    return {size.width, size.height, channels, std::vector<Sample>(channels * size.width * size.height)};
  }

  PixelSize size() const { return {width, height}; }
  std::size_t row_bytes() const { return width * channels * sizeof(Sample); }

  Sample* at(std::size_t x, std::size_t y) { return pixels.data() + (y * width + x) * channels; }
  const Sample* at(std::size_t x, std::size_t y) const { return pixels.data() + (y * width + x) * channels; }

  std::string_view bytes() const { return {reinterpret_cast<const char*>(pixels.data()), row_bytes() * height}; }

  bool operator==(const BasicImage&) const = default;
};

using Image = BasicImage<std::uint8_t>;

/// 16 bits a channel, for the few uses that must not lose them.
using DeepImage = BasicImage<std::uint16_t>;

Image to_eight_bit(const DeepImage& image);

/// Drops alpha, without blending.
Image to_rgb(Image image);

/// Adds an opaque alpha channel where there is none.
Image to_rgba(Image image);

/// The part of the rectangle that lies inside the picture, which may be empty.
template <class Sample>
BasicImage<Sample> crop_image(const BasicImage<Sample>& image, std::uint32_t left, std::uint32_t top, PixelSize size);

/// The size that a picture has after `apply_exif_orientation`.
PixelSize oriented_size(PixelSize size, std::uint32_t orientation);

/// Turns a picture upright. Values outside 2 to 8 change nothing.
template <class Sample>
BasicImage<Sample> apply_exif_orientation(BasicImage<Sample> image, std::uint32_t orientation);

/// Clockwise; negative turns go the other way.
template <class Sample>
BasicImage<Sample> rotate_quarter_turns(BasicImage<Sample> image, int turns) {
  constexpr std::uint32_t kOrientations[] = {1, 6, 3, 8};
  return apply_exif_orientation(std::move(image), kOrientations[turns & 3]);
}

}  // namespace grove
