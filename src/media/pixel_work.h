#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

#include "base/worker_pool.h"

// What the kernels of the editor and the slideshow share.

namespace grove {

/// Rounds a value from 0 to 255 as `std::round` does, without its call into the maths library.
template <std::floating_point Real>
std::uint8_t round_to_byte(Real value) {
  // Doubling is exact, which adding a half is not.
  return static_cast<std::uint8_t>((static_cast<int>(value + value) + 1) >> 1);
}

/// `std::clamp` in the form that the processor has instructions for.
inline double clamp_between(double value, double least, double most) {
  value = value > least ? value : least;
  return value < most ? value : most;
}

#ifdef __x86_64__
template <auto Kernel>
[[gnu::target("avx2"), gnu::flatten]] void run_with_avx2(auto&... arguments) {
  Kernel(arguments...);
}
#endif

/// Calls `Kernel`, compiled for wider vectors where the processor has them. Both forms give the same bytes.
/// (`target_clones` would choose before the thread sanitizer has started, and crash.)
template <auto Kernel>
void run_wide(auto&&... arguments) {
#ifdef __x86_64__
  if (__builtin_cpu_supports("avx2")) return run_with_avx2<Kernel>(arguments...);
#endif
  Kernel(arguments...);
}

inline constexpr std::size_t kBandRows = 64;

/// Calls `work(first, end)` for bands of rows that together make up `height`, on the pool's threads, and waits.
template <class Work>
void for_each_band(WorkerPool& pool, std::size_t height, const Work& work) {
  pool.parallel_for((height + kBandRows - 1) / kBandRows,
                    [&](std::size_t band) { work(band * kBandRows, std::min(height, (band + 1) * kBandRows)); });
}

}  // namespace grove
