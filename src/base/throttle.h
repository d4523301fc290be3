#pragma once

#include <chrono>

namespace grove {

/// Spaces out the reports of a loop. The first is due one interval after its creation. For one thread.
class Throttle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Throttle(Clock::duration interval) : interval_(interval) {}

  /// Whether the interval has passed, in which case the next one begins.
  bool is_due() {
    const auto now = Clock::now();
    if (now - last_ < interval_) return false;
    last_ = now;
    return true;
  }

 private:
  Clock::duration interval_;
  Clock::time_point last_ = Clock::now();
};

}  // namespace grove
