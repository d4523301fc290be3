#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace grove {

/// Bounds what several threads allocate at once. Any thread.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : total_(bytes), free_(bytes) {}

  /// Holds a share while it lives. Making it waits, in the order of arrival, until that much is free; a share above the
  /// whole budget waits until it is alone. A thread must not hold two.
  class Share {
   public:
    Share(MemoryBudget& budget, std::uint64_t bytes);
    Share(const Share&) = delete;
    ~Share();

   private:
    MemoryBudget& budget_;
    std::uint64_t bytes_;
  };

 private:
  const std::uint64_t total_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t free_;
  std::uint64_t next_ticket_ = 0;
  std::uint64_t serving_ = 0;
};

}  // namespace grove
