#include "media/unsharp_mask.h"

#include <cmath>
#include <cstring>
#include <map>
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

/// Samples that are summed side by side. Rows of floats have room for a last, partial block.
constexpr std::size_t kBlock = 32;

/// Each sum takes the sample at its own position from every source, weighted.
void weighted_sums(std::span<float> sums, std::span<const float* const> sources, std::span<const float> weights) {
  using Block = float __attribute__((vector_size(kBlock * sizeof(float))));
  for (std::size_t start = 0; start < sums.size(); start += kBlock) {
    Block sum{};
    for (std::size_t tap = 0; tap < weights.size(); ++tap) {
      Block samples;
      std::memcpy(&samples, sources[tap] + start, sizeof samples);
      sum += weights[tap] * samples;
    }
    std::memcpy(&sums[start], &sum, sizeof sum);
  }
}

void to_floats(std::span<const std::uint8_t> samples, float* out) {
  std::ranges::copy(samples, out);
}

void sharpen_row(std::uint8_t* samples, std::span<const float> blurred) {
  for (std::size_t i = 0; i < blurred.size(); ++i) {
    const int difference = samples[i] - round_to_byte(blurred[i]);
    const int change = std::abs(difference) > kThreshold ? difference : 0;
    samples[i] = static_cast<std::uint8_t>(std::clamp(samples[i] + change, 0, 255));
  }
}

/// Blurs the rows that pass through it, down the columns and then along the row. It keeps one for each weight.
class RowBlur {
 public:
  RowBlur(const Image& image, std::span<const float> weights)
      : weights_(weights),
        channels_(image.channels),
        length_(image.row_bytes()),
        margin_(weights.size() / 2 * channels_),
        window_(weights.size(), std::vector<float>(length_ + kBlock)),
        padded_(length_ + 2 * margin_ + kBlock),
        blurred_(length_ + kBlock) {}

  /// The oldest row makes way.
  void push(const std::uint8_t* row) {
    std::ranges::rotate(window_, window_.begin() + 1);
    run_wide<to_floats>(std::span(row, length_), window_.back().data());
  }

  /// Valid until the next call.
  std::span<const float> middle_row() {
    std::vector<const float*> sources(weights_.size());
    const std::span<float> inner(padded_.data() + margin_, length_);
    for (std::size_t tap = 0; tap < sources.size(); ++tap) sources[tap] = window_[tap].data();
    run_wide<weighted_sums>(inner, sources, weights_);
    for (std::size_t i = 0; i < margin_; ++i) {
      padded_[i] = inner[i % channels_];
      padded_[margin_ + length_ + i] = inner.last(channels_)[i % channels_];
    }

    const std::span<float> blurred(blurred_.data(), length_);
    for (std::size_t tap = 0; tap < sources.size(); ++tap) sources[tap] = padded_.data() + tap * channels_;
    run_wide<weighted_sums>(blurred, sources, weights_);
    return blurred;
  }

 private:
  std::span<const float> weights_;
  std::size_t channels_;
  std::size_t length_;
  std::size_t margin_;
  std::vector<std::vector<float>> window_;
  std::vector<float> padded_;
  std::vector<float> blurred_;
};

/// Copies of the `radius` rows on either side of the line above row `y`.
Image rows_around(const Image& image, std::size_t y, std::size_t radius) {
  Image rows = Image::blank({image.width, static_cast<std::uint32_t>(2 * radius)}, image.channels);
  for (std::size_t i = 0; i < rows.height; ++i) {
    const std::size_t source_y = std::clamp(y + i, radius, radius + image.height - 1) - radius;
    std::copy_n(image.at(0, source_y), image.row_bytes(), rows.at(0, i));
  }
  return rows;
}

}  // namespace

Image unsharp_mask(Image image, float sigma, WorkerPool& pool) {
  const std::vector<float> weights = gaussian_weights(sigma);
  const std::size_t radius = weights.size() / 2;

  // The picture changes in place, so what a band needs of its neighbours is set aside first.
  std::map<std::size_t, Image> seams;
  for (std::size_t y = 0; y < image.height; y += kBandRows) seams[y] = rows_around(image, y, radius);
  seams[image.height] = rows_around(image, image.height, radius);

  for_each_band(pool, image.height, [&](std::size_t first, std::size_t end) {
    RowBlur blur(image, weights);
    const auto push = [&](std::size_t y) {
      blur.push(y < end ? image.at(0, y) : seams.at(end).at(0, radius + y - end));
    };
    for (std::size_t i = 0; i < radius; ++i) blur.push(seams.at(first).at(0, i));
    for (std::size_t i = 0; i < radius; ++i) push(first + i);
    for (std::size_t y = first; y < end; ++y) {
      push(y + radius);
      run_wide<sharpen_row>(image.at(0, y), blur.middle_row());
    }
  });
  return image;
}

}  // namespace grove
