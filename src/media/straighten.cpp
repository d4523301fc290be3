#include "media/straighten.h"

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "media/pixel_work.h"

namespace grove {
namespace {

constexpr double kLeastDegrees = 0.05;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Where each pixel of the rotated picture lies in the source, whose pixels' centres are on whole numbers.
struct Rotation {
  double cosine;
  double sine;
  double scale;
  double last_x;
  double last_y;
};

Rotation rotation_for(PixelSize size, double degrees) {
  const double width = size.width;
  const double height = size.height;
  const double cosine = std::cos(degrees * kRadiansPerDegree);
  const double sine = std::sin(degrees * kRadiansPerDegree);
  const double scale = 1 / (std::abs(cosine) + std::max(height / width, width / height) * std::abs(sine));
  return {cosine, sine, scale, width - 1, height - 1};
}

/// A run of pixels with each value in an array of its own, which lets the compiler work on several at once.
struct Run {
  static constexpr int kPixels = 128;
  template <class Value>
  using Each = std::array<Value, kPixels>;

  /// The upper left of the four source pixels around each, and the way from there to the others.
  Each<int> left, top;
  Each<double> right_share, lower_share;
  /// Those four, a byte for each channel.
  Each<std::uint32_t> upper_left, upper_right, lower_left, lower_right;
  Each<std::uint32_t> blended;
};

void locate(Run& run, const Rotation rotation, int first_x, int y) {
  const auto [cosine, sine, scale, last_x, last_y] = rotation;
  const double dy = (y - last_y * 0.5) * scale;
  for (int i = 0; i < Run::kPixels; ++i) {
    const double dx = (first_x + i - last_x * 0.5) * scale;
    const double source_x = clamp_between(cosine * dx + sine * dy + last_x * 0.5, 0, last_x);
    const double source_y = clamp_between(cosine * dy - sine * dx + last_y * 0.5, 0, last_y);
    // On the last column or row, the whole weight goes to the second pixel of the pair that ends there.
    run.left[i] = static_cast<int>(clamp_between(source_x, 0, last_x - 1));
    run.top[i] = static_cast<int>(clamp_between(source_y, 0, last_y - 1));
    run.right_share[i] = source_x - run.left[i];
    run.lower_share[i] = source_y - run.top[i];
  }
}

template <std::size_t Channels>
void fetch(Run& run, const Image& source) {
  const auto pixel = [](const std::uint8_t* samples) {
    std::uint32_t packed = 0;
    std::memcpy(&packed, samples, Channels);
    return packed;
  };
  const std::size_t stride = source.row_bytes();
  const std::uint8_t* pixels = source.pixels.data();
  for (int i = 0; i < Run::kPixels; ++i) {
    const std::uint8_t* corner = pixels + run.top[i] * stride + run.left[i] * Channels;
    run.upper_left[i] = pixel(corner);
    run.upper_right[i] = pixel(corner + Channels);
    run.lower_left[i] = pixel(corner + stride);
    run.lower_right[i] = pixel(corner + stride + Channels);
  }
}

/// Adds the channel that lies `shift` bits up in a pixel.
void blend_channel(Run& run, unsigned shift) {
  const auto sample = [=](std::uint32_t pixel) { return static_cast<int>((pixel >> shift) & UINT8_MAX); };
  for (int i = 0; i < Run::kPixels; ++i) {
    const double fx = run.right_share[i];
    const double fy = run.lower_share[i];
    const std::uint32_t value =
        round_to_byte(sample(run.upper_left[i]) * ((1 - fx) * (1 - fy)) + sample(run.upper_right[i]) * (fx * (1 - fy)) +
                      sample(run.lower_left[i]) * ((1 - fx) * fy) + sample(run.lower_right[i]) * (fx * fy));
    run.blended[i] |= value << shift;
  }
}

template <std::size_t Channels>
void rotate_rows(const Image& source, const Rotation& rotation, Image& target, std::size_t first, std::size_t end) {
  static_assert(std::endian::native == std::endian::little, "a pixel's first channel is its lowest byte");
  const auto width = static_cast<int>(source.width);
  Run run{};
  for (std::size_t y = first; y < end; ++y) {
    for (int x = 0; x < width; x += Run::kPixels) {
      run_wide<locate>(run, rotation, x, static_cast<int>(y));
      fetch<Channels>(run, source);
      run.blended.fill(0);
      for (unsigned channel = 0; channel < Channels; ++channel) run_wide<blend_channel>(run, channel * CHAR_BIT);
      std::uint8_t* out = target.at(x, y);
      for (int i = 0; i < std::min(Run::kPixels, width - x); ++i)
        std::memcpy(out + i * Channels, &run.blended[i], Channels);
    }
  }
}

}  // namespace

bool is_rotation(double degrees) {
  return std::isfinite(degrees) && std::abs(degrees) >= kLeastDegrees;
}

Straightening straightening_for(double degrees) {
  if (!is_rotation(degrees)) return {};
  double angle = std::fmod(degrees, 360);
  if (std::abs(angle) > 180) angle -= std::copysign(360, angle);
  const double turns = std::round(angle / 90);
  const double rest = angle - 90 * turns;
  return {static_cast<int>(turns), is_rotation(rest) ? rest : 0};
}

Image rotate_bilinear_parallel(Image image, double degrees, WorkerPool& pool) {
  if (image.width < 2 || image.height < 2) return image;
  Image result = Image::blank(image.size(), image.channels);
  const Rotation rotation = rotation_for(image.size(), degrees);
  const auto rotate = image.channels == kRgb ? rotate_rows<kRgb> : rotate_rows<kRgba>;
  for_each_band(pool, image.height,
                [&](std::size_t first, std::size_t end) { rotate(image, rotation, result, first, end); });
  return result;
}

}  // namespace grove
