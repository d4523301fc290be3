#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace grove {

struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

inline constexpr std::size_t kRgb = 3;
inline constexpr std::size_t kRgba = 4;

/// A picture in memory: rows from the top without padding, a byte a channel. Alpha is not premultiplied.
struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// `kRgb` or `kRgba`. Decoders expand grey and reduce 16 bits.
  std::size_t channels = kRgb;
  std::vector<std::uint8_t> pixels;

  /// All bytes zero.
  static Image blank(PixelSize size, std::size_t channels = kRgb);

  PixelSize size() const { return {width, height}; }
  std::size_t row_bytes() const { return width * channels; }

  std::uint8_t* at(std::size_t x, std::size_t y) { return pixels.data() + (y * width + x) * channels; }
  const std::uint8_t* at(std::size_t x, std::size_t y) const { return pixels.data() + (y * width + x) * channels; }

  std::string_view bytes() const { return {reinterpret_cast<const char*>(pixels.data()), pixels.size()}; }

  bool operator==(const Image&) const = default;
};

/// Drops alpha, without blending.
Image to_rgb(Image image);

/// Adds an opaque alpha channel where there is none.
Image to_rgba(Image image);

/// The part of the rectangle that lies inside the picture, which may be empty.
Image crop_image(const Image& image, std::uint32_t left, std::uint32_t top, PixelSize size);

/// Whether a picture with this EXIF orientation is stored on its side.
bool swaps_sides(std::uint32_t orientation);

/// Turns a picture upright. Values outside 2 to 8 change nothing.
Image apply_exif_orientation(Image image, std::uint32_t orientation);

/// Clockwise; negative turns go the other way.
Image rotate_quarter_turns(Image image, int turns);

}  // namespace grove
