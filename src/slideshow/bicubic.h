#pragma once

#include <array>

#include "base/worker_pool.h"
#include "media/image.h"

namespace grove {

inline constexpr std::size_t kBicubicPhases = 256;

/// The weights of the pixels at -1, 0, +1 and +2, in 256ths. They add up to exactly 256.
using BicubicWeights = std::array<std::int16_t, 4>;

/// Catmull-Rom, for each 256th of the way from one pixel to the next.
const std::array<BicubicWeights, kBicubicPhases>& bicubic_weight_table();

/// A part of a picture, in its pixels.
struct SourceWindow {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

/// Fills `target` with a window of `source`, both RGB. Each byte is the weighted sum of 4 × 4 pixels, rounded once.
/// Meant for scales near 1: it does not widen its filter to reduce.
void resample_bicubic_parallel(WorkerPool& pool, Image& target, const Image& source, const SourceWindow& window);

}  // namespace grove
