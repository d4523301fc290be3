#include "media/unsharp_mask.h"

#include <cmath>
#include <numeric>
#include <span>

#include "media/pixel_work.h"

namespace grove {
namespace {

constexpr int kThreshold = 2;
constexpr float kSigmasCovered = 3;

std::vector<float> gaussian_weights(float sigma) {
  const int radius = static_cast<int>(std::ceil(kSigmasCovered * sigma));
  std::vector<float> weights;
  for (int offset = -radius; offset <= radius; ++offset)
    weights.push_back(std::exp(-static_cast<float>(offset * offset) / (2 * sigma * sigma)));
  const float sum = std::reduce(weights.begin(), weights.end());
  for (float& weight : weights) weight /= sum;
  return weights;
}

template <class Sample>
void add_weighted(std::span<float> sums, const Sample* samples, float weight) {
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += weight * static_cast<float>(samples[i]);
}

/// Blurs one row at a time, down the columns and then along the row, so that the blurred picture is never whole.
class RowBlur {
 public:
  RowBlur(const Image& image, float sigma)
      : image_(image),
        weights_(gaussian_weights(sigma)),
        radius_(weights_.size() / 2),
        padded_((image.width + 2 * radius_) * image.channels),
        blurred_(image.row_bytes()) {}

  /// Valid until the next call.
  std::span<const float> row(std::size_t y) {
    const std::size_t channels = image_.channels;
    const std::size_t margin = radius_ * channels;
    const std::span<float> inner(padded_.data() + margin, blurred_.size());
    std::ranges::fill(inner, 0);
    for (std::size_t tap = 0; tap < weights_.size(); ++tap) {
      const std::size_t source_y = std::clamp(y + tap, radius_, radius_ + image_.height - 1) - radius_;
      add_weighted(inner, image_.at(0, source_y), weights_[tap]);
    }
    for (std::size_t i = 0; i < margin; ++i) {
      padded_[i] = inner[i % channels];
      padded_[margin + inner.size() + i] = inner.last(channels)[i % channels];
    }

    std::ranges::fill(blurred_, 0);
    for (std::size_t tap = 0; tap < weights_.size(); ++tap)
      add_weighted(blurred_, padded_.data() + tap * channels, weights_[tap]);
    return blurred_;
  }

 private:
  const Image& image_;
  std::vector<float> weights_;
  std::size_t radius_;
  std::vector<float> padded_;
  std::vector<float> blurred_;
};

void sharpen_row(const std::uint8_t* in, std::span<const float> blurred, std::uint8_t* out) {
  for (std::size_t i = 0; i < blurred.size(); ++i) {
    const int difference = in[i] - round_to_byte(blurred[i]);
    const int change = std::abs(difference) > kThreshold ? difference : 0;
    out[i] = static_cast<std::uint8_t>(std::clamp(in[i] + change, 0, 255));
  }
}

}  // namespace

Image unsharp_mask(const Image& image, float sigma, WorkerPool& pool) {
  Image result = Image::blank(image.size(), image.channels);
  for_each_band(pool, image.height, [&](std::size_t first, std::size_t end) {
    RowBlur blur(image, sigma);
    for (std::size_t y = first; y < end; ++y) sharpen_row(image.at(0, y), blur.row(y), result.at(0, y));
  });
  return result;
}

}  // namespace grove
