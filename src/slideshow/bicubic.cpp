#include "slideshow/bicubic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/pixel_work.h"

// The 16 taps are taken as two passes of four: down, then across. Nothing is rounded between them, so the bytes are the
// same. The second pass uses floats, which every processor multiplies four at a time. It is exact all the same: with
// `kMidGrey` taken off the samples, no sum exceeds 128 × 320 × 320, and a float holds every integer up to 2^24.

namespace grove {
namespace {

constexpr int kWeightScale = 256;
constexpr int kMidGrey = 128;
/// Positions across are 16.16 fixed point, and so are the finished sums.
constexpr int kFractionBits = 16;
constexpr int kOne = 1 << kFractionBits;

/// The three channels of a pixel. The fourth lane spills into the next pixel, and is overwritten or ignored.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

/// Where one target column reads.
struct Column {
  /// Of its first tap, in a padded row.
  std::size_t offset = 0;
  Lanes weights{};
};

BicubicWeights weights_at(std::size_t phase) {
  const double t = static_cast<double>(phase) / kBicubicPhases;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const auto scaled = [](double weight) { return static_cast<std::int16_t>(std::lround(weight * kWeightScale)); };
  const std::int16_t before = scaled(-0.5 * t3 + t2 - 0.5 * t);
  const std::int16_t next = scaled(-1.5 * t3 + 2 * t2 + 0.5 * t);
  const std::int16_t after = scaled(0.5 * t3 - 0.5 * t2);
  // The pixel itself takes what rounding has left over, so that an even colour stays even.
  return {before, static_cast<std::int16_t>(kWeightScale - before - next - after), next, after};
}

std::vector<Column> plan_columns(std::uint32_t target_width, std::uint32_t source_width, const SourceWindow& window) {
  const double scale = window.width / target_width;
  const std::int64_t step = std::llround(scale * kOne);
  const std::int64_t last = std::int64_t{source_width - 1} * kOne;
  std::int64_t position = std::llround((0.5 * scale + window.left - 0.5) * kOne);

  std::vector<Column> columns(target_width);
  for (Column& column : columns) {
    const auto inside = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, last));
    const BicubicWeights& weights = bicubic_weight_table()[inside % kOne * kBicubicPhases / kOne];
    column.offset = inside / kOne * kRgb;
    for (std::size_t tap = 0; tap < weights.size(); ++tap) column.weights[tap] = weights[tap];
    position += step;
  }
  return columns;
}

/// Makes target rows, one at a time. Each thread needs its own.
class RowResampler {
 public:
  RowResampler(const Image& source, const std::vector<Column>& columns)
      : source_(source),
        columns_(columns),
        padded_(source.row_bytes() + 3 * kRgb + 1),
        sums_(columns.size() * kRgb + 1) {}

  void resample(double source_y, std::uint8_t* target) {
    blend_rows(source_y);
    repeat_edges();
    blend_columns();
    std::transform(sums_.begin(), sums_.end() - 1, target, [](float sum) {
      const int rounded = (static_cast<int>(sum) + kMidGrey * kOne + kOne / 2) >> kFractionBits;
      return static_cast<std::uint8_t>(std::clamp(rounded, 0, UINT8_MAX));
    });
  }

 private:
  void blend_rows(double source_y) {
    const int last = static_cast<int>(source_.height) - 1;
    const double inside = std::clamp<double>(source_y, 0, last);
    const int y = static_cast<int>(inside);
    const auto [w0, w1, w2, w3] = bicubic_weight_table()[static_cast<std::size_t>((inside - y) * kBicubicPhases)];
    const auto row = [&](int offset) { return source_.at(0, std::clamp(y + offset, 0, last)); };
    const std::array rows = {row(-1), row(0), row(1), row(2)};

    float* __restrict blended = &padded_[kRgb];
    const std::size_t length = source_.row_bytes();
    for (std::size_t i = 0; i < length; ++i) {
      // Outer weights are small and never positive, so each term fits 16 bits, where eight are multiplied at once.
      const auto inner = static_cast<std::uint16_t>(w1 * rows[1][i]) + static_cast<std::uint16_t>(w2 * rows[2][i]);
      const auto outer = static_cast<std::uint16_t>(-w0 * rows[0][i] - w3 * rows[3][i]);
      blended[i] = static_cast<float>(inner - outer - kMidGrey * kWeightScale);
    }
  }

  /// The taps reach one pixel beyond the left edge and two beyond the right.
  void repeat_edges() {
    std::copy_n(&padded_[kRgb], kRgb, padded_.data());
    float* last = &padded_[source_.row_bytes()];
    std::copy_n(last, kRgb, last + kRgb);
    std::copy_n(last, kRgb, last + 2 * kRgb);
  }

  void blend_columns() {
    const float* row = padded_.data();
    float* target = sums_.data();
    for (const Column& column : columns_) {
      const auto weighted = [&](std::size_t tap) {
        Lanes pixel;
        std::memcpy(&pixel, row + column.offset + tap * kRgb, sizeof pixel);
        return pixel * column.weights[tap];
      };
      const Lanes sum = (weighted(0) + weighted(1)) + (weighted(2) + weighted(3));
      std::memcpy(target, &sum, sizeof sum);
      target += kRgb;
    }
  }

  const Image& source_;
  const std::vector<Column>& columns_;
  std::vector<float> padded_;
  std::vector<float> sums_;
};

}  // namespace

const std::array<BicubicWeights, kBicubicPhases>& bicubic_weight_table() {
  static const auto bicubic_weights = [] {
    std::array<BicubicWeights, kBicubicPhases> table{};
    for (std::size_t phase = 0; phase < table.size(); ++phase) table[phase] = weights_at(phase);
    return table;
  }();
  return bicubic_weights;
}

void resample_bicubic_parallel(WorkerPool& pool, Image& target, const Image& source, const SourceWindow& window) {
  const std::vector<Column> columns = plan_columns(target.width, source.width, window);
  const double scale = window.height / target.height;
  for_each_band(pool, target.height, [&](std::size_t first, std::size_t end) {
    RowResampler resampler(source, columns);
    for (std::size_t y = first; y < end; ++y)
      resampler.resample((static_cast<double>(y) + 0.5) * scale + window.top - 0.5, target.at(0, y));
  });
}

}  // namespace grove
