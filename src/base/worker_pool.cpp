#include "base/worker_pool.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace grove {

std::size_t processor_count() {
  return std::max(1U, std::thread::hardware_concurrency());
}

struct WorkerPool::Threads : asio::thread_pool {
  using thread_pool::thread_pool;
};

WorkerPool::WorkerPool(std::size_t threads)
    : size_(std::max<std::size_t>(threads, 1)), threads_(std::make_unique<Threads>(size_)) {}

WorkerPool::~WorkerPool() {
  threads_->join();
}

void WorkerPool::post(std::function<void()> work) {
  asio::post(threads_->get_executor(), std::move(work));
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
