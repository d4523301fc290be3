#pragma once

#include <algorithm>
#include <cstdint>

#include "base/worker_pool.h"

// What the kernels of the editor and the slideshow share.

namespace grove {

/// Rounds a value from 0 to 255 as `std::round` does, without its call into the maths library.
inline std::uint8_t round_to_byte(double value) {
  const int whole = static_cast<int>(value);
  return static_cast<std::uint8_t>(whole + static_cast<int>(value - whole >= 0.5));
}

/// Calls `work(first, end)` for bands of rows that together make up `height`, on the pool's threads, and waits.
template <class Work>
void for_each_band(WorkerPool& pool, std::size_t height, const Work& work) {
  constexpr std::size_t kBandRows = 64;
  pool.parallel_for((height + kBandRows - 1) / kBandRows,
                    [&](std::size_t band) { work(band * kBandRows, std::min(height, (band + 1) * kBandRows)); });
}

}  // namespace grove
