/*
 * Reshapes decoded pictures: converts their channels and sample depth, crops them and turns them
 * upright by their EXIF orientation. `oriented_size` and `apply_exif_orientation` both rely on
 * `reading_for`, so the announced size and the pixels agree.
 */
#include "media/image.h"

#include <algorithm>
#include <array>

namespace grove {
namespace {

/// How the upright picture is read out of the stored one: rows and columns may change places, and then either of the
/// stored axes may run backwards.
struct Reading {
  bool transposed = false;
  bool from_right = false;
  bool from_bottom = false;

  // Lets `apply_exif_orientation` recognise the reading that changes nothing.
  bool operator==(const Reading&) const = default;
};

Reading reading_for(std::uint32_t orientation) {
  switch (orientation) {
    case 2:
      return {.from_right = true};
    case 3:
      return {.from_right = true, .from_bottom = true};
    case 4:
      return {.from_bottom = true};
    case 5:
      return {.transposed = true};
    case 6:
      // In a stored picture of 4 by 3, the upright top left pixel comes from column 0, row 2: the
      // lower left corner, as a clockwise quarter turn requires.
      return {.transposed = true, .from_bottom = true};
    case 7:
      return {.transposed = true, .from_right = true, .from_bottom = true};
    case 8:
      return {.transposed = true, .from_right = true};
    // Covers 1, the upright picture, and also values outside the standard's 1 to 8.
    default:
      return {};
  }
}

template <std::size_t Channels, class Sample>
void copy_upright(const BasicImage<Sample>& stored, Reading reading, BasicImage<Sample>& upright) {
  // In bands of columns, so that the stored rows which a transposition crosses stay in the cache.
  constexpr std::size_t kBand = 64;
  for (std::size_t left = 0; left < upright.width; left += kBand) {
    // The last band may be narrower: a width of 100 gives columns 0 to 63 and 64 to 99.
    const std::size_t right = std::min<std::size_t>(left + kBand, upright.width);
    for (std::size_t y = 0; y < upright.height; ++y) {
      Sample* target = upright.at(left, y);
      for (std::size_t x = left; x < right; ++x, target += Channels) {
        // `x` and `y` count in the upright picture, `column` and `row` in the stored one. The
        // flips come after the swap and so use the stored width and height.
        const std::size_t column = reading.transposed ? y : x;
        const std::size_t row = reading.transposed ? x : y;
        std::copy_n(stored.at(reading.from_right ? stored.width - 1 - column : column,
                              reading.from_bottom ? stored.height - 1 - row : row),
                    Channels, target);
      }
    }
  }
}

Image with_channels(Image image, std::size_t channels) {
  if (image.channels == channels) return image;
  const std::size_t count = std::size_t{image.width} * image.height;
  // Every sample starts at its maximum, so an added alpha channel is opaque. In the other
  // direction alpha is dropped without blending.
  Image result{image.width, image.height, channels, std::vector<std::uint8_t>(count * channels, UINT8_MAX)};
  for (std::size_t i = 0; i < count; ++i)
    std::copy_n(&image.pixels[i * image.channels], kRgb, &result.pixels[i * channels]);
  return result;
}

}  // namespace

Image to_eight_bit(const DeepImage& image) {
  // 65,535 / 255 = 257 deep steps make one of eight bits. Adding half of that rounds to the
  // nearest: 128 becomes 0, 129 becomes 1 and 65,535 stays within range at 255.
  constexpr unsigned kStep = UINT16_MAX / UINT8_MAX;
  Image result = Image::blank(image.size(), image.channels);
  std::ranges::transform(image.pixels, result.pixels.begin(),
                         [](unsigned sample) { return static_cast<std::uint8_t>((sample + kStep / 2) / kStep); });
  return result;
}

Image to_rgb(Image image) {
  return with_channels(std::move(image), kRgb);
}

Image to_rgba(Image image) {
  return with_channels(std::move(image), kRgba);
}

template <class Sample>
BasicImage<Sample> crop_image(const BasicImage<Sample>& image, std::uint32_t left, std::uint32_t top, PixelSize size) {
  // The corner is clamped first so that the subtractions below cannot wrap. At a width of 300, a
  // crop of 100 from column 250 is 50 wide; one that starts beyond the edge is empty.
  left = std::min(left, image.width);
  top = std::min(top, image.height);
  auto part = BasicImage<Sample>::blank(
      {std::min(size.width, image.width - left), std::min(size.height, image.height - top)}, image.channels);
  for (std::size_t y = 0; y < part.height; ++y)
    std::copy_n(image.at(left, top + y), part.width * part.channels, part.at(0, y));
  return part;
}

PixelSize oriented_size(PixelSize size, std::uint32_t orientation) {
  // Orientations 5 to 8 swap the sides: 4,000 by 3,000 becomes 3,000 by 4,000.
  return reading_for(orientation).transposed ? PixelSize{size.height, size.width} : size;
}

template <class Sample>
BasicImage<Sample> apply_exif_orientation(BasicImage<Sample> image, std::uint32_t orientation) {
  const Reading reading = reading_for(orientation);
  if (reading == Reading{}) return image;
  auto upright = BasicImage<Sample>::blank(oriented_size(image.size(), orientation), image.channels);
  // The channel count becomes a compile-time constant for the inner loop. Anything but `kRgb` is
  // copied as `kRgba`, so images must have one of these two layouts.
  if (image.channels == kRgb) {
    copy_upright<kRgb>(image, reading, upright);
  } else {
    copy_upright<kRgba>(image, reading, upright);
  }
  return upright;
}

// The templates are defined in this source, so other sources can link only against the sample
// types instantiated here.
template Image crop_image(const Image&, std::uint32_t, std::uint32_t, PixelSize);
template DeepImage crop_image(const DeepImage&, std::uint32_t, std::uint32_t, PixelSize);
template Image apply_exif_orientation(Image, std::uint32_t);
template DeepImage apply_exif_orientation(DeepImage, std::uint32_t);

}  // namespace grove
