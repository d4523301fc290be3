/*
 * Resizes pictures in two passes, with source rows arriving one by one from a stream. `plan_axis`
 * works out beforehand which source pixels make up each target pixel, and with what weights,
 * separately for columns and rows. For each target row, `resize_rows` blends the source rows it
 * needs into one row of floats, and `resample_row` then blends that sideways and rounds it. Only a
 * small window of source rows is held, which works because the rows are needed in ascending order.
 */
#include "media/resize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace grove {
namespace {

struct Kernel {
  double radius;
  // Takes distances from 0 up only; `plan_axis` passes the absolute value.
  double (*weight)(double distance);
};

double triangle(double x) {
  return std::max(1 - x, 0.0);
}

// Is 1 at distance 0 and 0 at 1 and 2, and dips below zero in between: at 1.5 it gives -0.0625.
// Blends can therefore leave the range of a sample, and `resample_row` has to clamp them.
double catmull_rom(double x) {
  if (x < 1) return (1.5 * x - 2.5) * x * x + 1;
  return x < 2 ? ((-0.5 * x + 2.5) * x - 4) * x + 2 : 0;
}

double sinc(double x) {
  // The limit at 0, where the formula would divide zero by zero.
  return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

double lanczos3(double x) {
  return x < 3 ? sinc(x) * sinc(x / 3) : 0;
}

Kernel kernel_for(ResizeFilter filter) {
  if (filter == ResizeFilter::triangle) return {1, triangle};
  return filter == ResizeFilter::catmull_rom ? Kernel{2, catmull_rom} : Kernel{3, lanczos3};
}

/// The run of source pixels that make one target pixel, along one axis.
struct Taps {
  std::size_t first = 0;
  std::vector<float> weights;
};

/// `extent` is the picture's length in source pixels, of which the last may count only in part.
std::vector<Taps> plan_axis(double extent, std::uint32_t target_length, Kernel kernel) {
  const double step = extent / target_length;
  // When shrinking, the kernel widens with the step so that no source pixel is skipped; when
  // enlarging, it keeps its own radius.
  const double stretch = std::max(step, 1.0);
  const double reach = kernel.radius * stretch;

  std::vector<Taps> plan(target_length);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    // Pixel centres lie at halves. Shrinking 8 pixels to 4 with the triangle, target 1 has its
    // centre at 3 and a reach of 2, so it takes source pixels 1 to 4. Their scaled distances 0.75,
    // 0.25, 0.25 and 0.75 give weights of 0.25, 0.75, 0.75 and 0.25, which the division by their
    // sum 2 turns into 0.125, 0.375, 0.375 and 0.125.
    const double centre = (static_cast<double>(i) + 0.5) * step;
    const double first = std::max(std::round(centre - reach), 0.0);
    // Rounding up admits a last pixel that counts only in part.
    const double end = std::min(std::round(centre + reach), std::ceil(extent));
    Taps& taps = plan[i];
    taps.first = static_cast<std::size_t>(first);
    taps.weights.resize(static_cast<std::size_t>(end - first));

    float sum = 0;
    double offset = first + 0.5 - centre;
    for (float& weight : taps.weights) sum += weight = static_cast<float>(kernel.weight(std::abs(offset++) / stretch));
    // Makes the weights add up to 1, so that an even area keeps its value, also at the borders,
    // where the kernel is cut off.
    for (float& weight : taps.weights) weight /= sum;
  }
  return plan;
}

/// The last few rows of a stream.
template <class Sample>
class RowWindow {
 public:
  RowWindow(const RowStream<Sample>& source, std::size_t row_length, std::size_t capacity)
      : source_(source), row_length_(row_length), capacity_(capacity), samples_(row_length * capacity) {}

  // Rows that have left the window cannot be had again, so a caller may go back by less than
  // `capacity_` rows from the newest one read. Rows that are skipped are still taken from the
  // stream, which only moves forward.
  const Sample* row(std::size_t y) {
    for (; rows_read_ <= y; ++rows_read_) std::copy_n(source_.next_row(), row_length_, slot(rows_read_));
    return slot(y);
  }

 private:
  // The rows share the buffer as a ring: with a capacity of 4, row 5 overwrites row 1.
  Sample* slot(std::size_t y) { return &samples_[y % capacity_ * row_length_]; }

  const RowStream<Sample>& source_;
  std::size_t row_length_;
  std::size_t capacity_;
  std::vector<Sample> samples_;
  std::size_t rows_read_ = 0;
};

template <class Sample>
void add_weighted(const Sample* __restrict row, float weight, float* __restrict sums, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) sums[i] += weight * row[i];
}

/// All channels of a pixel at once. For RGB the fourth lane holds the neighbour's red, and is thrown away.
using Lanes = float __attribute__((vector_size(kRgba * sizeof(float))));
using WholeLanes = int __attribute__((vector_size(kRgba * sizeof(int))));

template <class Sample>
void resample_row(const float* row, const std::vector<Taps>& columns, std::size_t channels, Sample* target) {
  constexpr int kMax = std::numeric_limits<Sample>::max();
  for (const Taps& taps : columns) {
    Lanes sum{};
    const float* source = row + taps.first * channels;
    for (const float weight : taps.weights) {
      Lanes pixel;
      // Loads four floats even for RGB, so at the last pixel it reads one beyond the row. The
      // extra element of `blended` is there for that.
      std::memcpy(&pixel, source, sizeof pixel);
      sum += weight * pixel;
      source += channels;
    }
    // The conversion cuts off the fraction, so adding a half first rounds to the nearest value.
    const WholeLanes rounded = __builtin_convertvector(sum + 0.5F, WholeLanes);
    for (std::size_t c = 0; c < kRgb; ++c) target[c] = static_cast<Sample>(std::clamp<int>(rounded[c], 0, kMax));
    if (channels == kRgba) target[kRgb] = static_cast<Sample>(std::clamp<int>(rounded[kRgb], 0, kMax));
    target += channels;
  }
}

}  // namespace

PixelSize fit_inside(PixelSize size, std::uint32_t max_edge) {
  const std::uint32_t longest = std::max(size.width, size.height);
  if (longest <= max_edge) return size;
  const double factor = static_cast<double>(max_edge) / longest;
  const auto scaled = [&](std::uint32_t side) {
    // Keeps a very thin picture from losing a side: 4000 × 3 with a `max_edge` of 512 would round
    // to a height of 0, and becomes 512 × 1.
    return static_cast<std::uint32_t>(std::max(std::round(side * factor), 1.0));
  };
  return {scaled(size.width), scaled(size.height)};
}

template <class Sample>
BasicImage<Sample> resize_rows(const RowStream<Sample>& source, PixelSize size, ResizeFilter filter) {
  auto result = BasicImage<Sample>::blank(size, source.channels);
  if (result.pixels.empty() || source.size.width == 0 || source.size.height == 0) return result;
  // With any other `shrink` the stream's rows are smaller than `source.size` says, and could not
  // be copied as they are.
  if (source.size == size && source.shrink == 1) {
    for (std::size_t y = 0; y < size.height; ++y)
      std::copy_n(source.next_row(), size.width * source.channels, result.at(0, y));
    return result;
  }

  // The exact quotient keeps the scale right where the division leaves a remainder: a width of
  // 4001 with a `shrink` of 8 gives 500.125, so the rows have 501 pixels and the last counts for
  // an eighth.
  const double source_width = static_cast<double>(source.size.width) / source.shrink;
  const double source_height = static_cast<double>(source.size.height) / source.shrink;
  const std::vector<Taps> columns = plan_axis(source_width, size.width, kernel_for(filter));
  const std::vector<Taps> rows = plan_axis(source_height, size.height, kernel_for(filter));

  std::size_t most_taps = 0;
  // The window must hold the tallest run of rows, because the next target row may start again at
  // the same source row.
  for (const Taps& taps : rows) most_taps = std::max(most_taps, taps.weights.size());
  const std::size_t row_length = static_cast<std::size_t>(std::ceil(source_width)) * source.channels;
  RowWindow<Sample> window(source, row_length, most_taps);

  // Downwards first: that pass runs over whole rows, which vectorises, and leaves the other few rows to work on.
  std::vector<float> blended(row_length + 1);
  for (std::size_t y = 0; y < size.height; ++y) {
    std::ranges::fill(blended, 0.0F);
    std::size_t source_y = rows[y].first;
    for (const float weight : rows[y].weights) add_weighted(window.row(source_y++), weight, blended.data(), row_length);
    resample_row(blended.data(), columns, source.channels, result.at(0, y));
  }
  return result;
}

template Image resize_rows(const RowStream<std::uint8_t>&, PixelSize, ResizeFilter);
template DeepImage resize_rows(const RowStream<std::uint16_t>&, PixelSize, ResizeFilter);

Image resize_image(const Image& image, PixelSize size, ResizeFilter filter) {
  // Counts the rows handed out; each call of `next_row` answers a pointer into `image` and moves
  // on by one, so nothing is copied beforehand.
  std::size_t y = 0;
  return resize_rows<std::uint8_t>(
      {.size = image.size(), .channels = image.channels, .next_row = [&] { return image.at(0, y++); }}, size, filter);
}

}  // namespace grove
