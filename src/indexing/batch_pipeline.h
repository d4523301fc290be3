#pragma once

#include <algorithm>
#include <functional>
#include <future>
#include <span>
#include <vector>

#include "base/worker_pool.h"

namespace grove {

struct BatchPlan {
  std::size_t batch_size = 1;
  std::size_t workers = 1;
  /// Asked before a batch while none is under way, so it may wait. False drops the remaining items.
  std::function<bool()> pass_gate;
  /// Asked before a batch while the one before it is under way. False leaves the batch to `pass_gate`.
  std::function<bool()> may_run_ahead;
};

/// Calls `work` for each item on threads of its own, and `finish` with each batch's results on the calling thread,
/// all in the items' order. The workers run one batch ahead, so they stand idle neither for a batch's slowest item nor
/// for `finish`. Every batch that was begun is finished, unless one of the two throws.
template <class Item>
void run_in_batches(std::span<const Item> items, const BatchPlan& plan, const auto& work, const auto& finish) {
  using Result = decltype(work(items.front()));
  using Batch = std::vector<std::future<Result>>;

  WorkerPool pool(plan.workers);
  const auto begin_batch_if = [&](const std::function<bool()>& is_allowed) {
    Batch batch;
    if (items.empty() || !is_allowed()) return batch;
    for (const Item& item : items.first(std::min(plan.batch_size, items.size()))) {
      const auto task = std::make_shared<std::packaged_task<Result()>>([&work, &item] { return work(item); });
      batch.push_back(task->get_future());
      pool.post([task] { (*task)(); });
    }
    items = items.subspan(batch.size());
    return batch;
  };

  for (Batch current = begin_batch_if(plan.pass_gate); !current.empty();) {
    Batch next = begin_batch_if(plan.may_run_ahead);
    std::vector<Result> results;
    for (std::future<Result>& result : current) results.push_back(result.get());
    finish(results);
    current = next.empty() ? begin_batch_if(plan.pass_gate) : std::move(next);
  }
}

}  // namespace grove
