#include "base/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace grove {

std::size_t processor_count() {
  return std::max(1U, std::thread::hardware_concurrency());
}

// Work goes to the thread that became idle last. Each thread allocates from a heap of its own, so taking turns would
// have every one of them touch, and then keep, the memory that a single one needs.
struct WorkerPool::Threads {
  explicit Threads(std::size_t count) : wake_ups_(count) {
    for (std::condition_variable_any& wake_up : wake_ups_) {
      threads_.emplace_back([this, &wake_up](const std::stop_token& stop) {
        while (const auto work = take_work(wake_up, stop)) work();
      });
    }
  }

  void post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(work));
    if (idle_.empty()) return;
    idle_.back()->notify_one();
    idle_.pop_back();
  }

  void finish() { threads_.clear(); }

 private:
  /// Empty once the thread is to stop and no work is left.
  std::function<void()> take_work(std::condition_variable_any& wake_up, const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (waiting_.empty()) {
      if (stop.stop_requested()) return {};
      idle_.push_back(&wake_up);
      wake_up.wait(lock, stop, [&] { return std::ranges::count(idle_, &wake_up) == 0; });
      std::erase(idle_, &wake_up);
    }
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    return work;
  }

  std::mutex mutex_;
  std::deque<std::function<void()>> waiting_;
  /// One for each thread.
  std::vector<std::condition_variable_any> wake_ups_;
  std::vector<std::condition_variable_any*> idle_;
  std::vector<std::jthread> threads_;
};

WorkerPool::WorkerPool(std::size_t threads)
    : size_(std::max<std::size_t>(threads, 1)), threads_(std::make_unique<Threads>(size_)) {}

WorkerPool::~WorkerPool() {
  threads_->finish();
}

void WorkerPool::post(std::function<void()> work) {
  threads_->post(std::move(work));
}

void WorkerPool::parallel_for(std::size_t count, const std::function<void(std::size_t)>& body) {
  const std::size_t workers = std::min(size_, count);
  std::atomic<std::size_t> next = 0;
  std::mutex mutex;
  std::condition_variable worker_ended;
  std::size_t ended = 0;
  std::exception_ptr first_exception;

  const auto work = [&] {
    try {
      for (std::size_t index = next++; index < count; index = next++) body(index);
    } catch (...) {
      next = count;
      const std::lock_guard lock(mutex);
      if (!first_exception) first_exception = std::current_exception();
    }
    const std::lock_guard lock(mutex);
    ++ended;
    worker_ended.notify_one();
  };
  for (std::size_t i = 0; i < workers; ++i) post(work);

  std::unique_lock lock(mutex);
  worker_ended.wait(lock, [&] { return ended == workers; });
  if (first_exception) std::rethrow_exception(first_exception);
}

}  // namespace grove
