/*
 * Hands out shares of a byte budget by ticket, with one mutex guarding the free bytes and both
 * counters.
 */
#include "media/memory_budget.h"

#include <algorithm>

namespace grove {

MemoryBudget::Share::Share(MemoryBudget& budget, std::uint64_t bytes)
    : budget_(budget), bytes_(std::min(bytes, budget.total_)) {
  std::unique_lock lock(budget_.mutex_);
  const std::uint64_t ticket = budget_.next_ticket_++;
  // Both conditions count: a small request that would fit still waits behind a larger one that
  // came earlier.
  budget_.changed_.wait(lock, [&] { return budget_.serving_ == ticket && budget_.free_ >= bytes_; });
  budget_.free_ -= bytes_;
  ++budget_.serving_;
  // The next ticket may fit into what is left, and would otherwise sleep until some share is
  // released.
  budget_.changed_.notify_all();
}

MemoryBudget::Share::~Share() {
  const std::lock_guard lock(budget_.mutex_);
  budget_.free_ += bytes_;
  budget_.changed_.notify_all();
}

}  // namespace grove
