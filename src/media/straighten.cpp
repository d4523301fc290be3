#include "media/straighten.h"

#include <cmath>
#include <numbers>

#include "media/pixel_work.h"

namespace grove {
namespace {

constexpr double kLeastDegrees = 0.05;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// Reads a picture between its pixels, whose centres lie on whole numbers.
template <std::size_t Channels>
struct BilinearSampler {
  const std::uint8_t* pixels;
  std::ptrdiff_t last_x;
  std::ptrdiff_t last_y;

  void sample(double x, double y, std::uint8_t* out) const {
    x = std::clamp(x, 0.0, static_cast<double>(last_x));
    y = std::clamp(y, 0.0, static_cast<double>(last_y));
    const auto left = static_cast<std::ptrdiff_t>(x);
    const auto top = static_cast<std::ptrdiff_t>(y);
    const double fx = x - static_cast<double>(left);
    const double fy = y - static_cast<double>(top);

    const std::size_t stride = (last_x + 1) * Channels;
    const std::uint8_t* above = pixels + top * stride + left * Channels;
    const std::uint8_t* below = top < last_y ? above + stride : above;
    const std::size_t right = left < last_x ? Channels : 0;
    for (std::size_t i = 0; i < Channels; ++i) {
      out[i] = round_to_byte(above[i] * ((1 - fx) * (1 - fy)) + above[right + i] * (fx * (1 - fy)) +
                             below[i] * ((1 - fx) * fy) + below[right + i] * (fx * fy));
    }
  }
};

template <std::size_t Channels>
void rotate_rows(const Image& source, double degrees, Image& target, std::size_t first, std::size_t end) {
  const double width = source.width;
  const double height = source.height;
  const double cosine = std::cos(degrees * kRadiansPerDegree);
  const double sine = std::sin(degrees * kRadiansPerDegree);
  const double scale = 1 / (std::abs(cosine) + std::max(height / width, width / height) * std::abs(sine));
  const double centre_x = (width - 1) * 0.5;
  const double centre_y = (height - 1) * 0.5;

  const BilinearSampler<Channels> sampler{source.pixels.data(), source.width - 1, source.height - 1};
  std::uint8_t* out = target.at(0, first);
  for (std::size_t y = first; y < end; ++y) {
    const double dy = (static_cast<double>(y) - centre_y) * scale;
    for (std::ptrdiff_t x = 0; x <= sampler.last_x; ++x, out += Channels) {
      const double dx = (static_cast<double>(x) - centre_x) * scale;
      sampler.sample(cosine * dx + sine * dy + centre_x, cosine * dy - sine * dx + centre_y, out);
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
  const auto rotate = image.channels == kRgb ? rotate_rows<kRgb> : rotate_rows<kRgba>;
  for_each_band(pool, image.height,
                [&](std::size_t first, std::size_t end) { rotate(image, degrees, result, first, end); });
  return result;
}

}  // namespace grove
