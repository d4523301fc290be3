/*
 * Threads take and return shares of one budget and keep their own count beside it.
 */
#include "media/memory_budget.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "support/testing.h"

namespace grove {
namespace {

TEST(MemoryBudget, IsNeverOverdrawnAndLetsEveryoneThrough) {
  MemoryBudget budget(100);
  std::atomic<int> in_use = 0;
  std::vector<std::jthread> threads;
  for (const int bytes : {30, 30, 60, 60, 500}) {
    threads.emplace_back([&, bytes] {
      for (int round = 0; round < 50; ++round) {
        const MemoryBudget::Share share(budget, bytes);
        const int total = in_use += bytes;
        // A share of 500 exceeds the whole budget and may pass when nothing else is out, so the
        // total is then exactly 500.
        EXPECT_LE(total, std::max(bytes, 100));
        std::this_thread::yield();
        in_use -= bytes;
      }
    });
  }
}

}  // namespace
}  // namespace grove
