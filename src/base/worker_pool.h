#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace grove {

/// Never less than 1.
std::size_t processor_count();

/// A fixed number of threads that take work in the order it was posted; with one thread it also ends in that order.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  /// Finishes all that was posted.
  ~WorkerPool();

  /// `work` must not throw. Any thread.
  void post(std::function<void()> work);

  /// Calls `body` for 0 to `count` - 1 on the pool's threads and waits. After an exception no further index is begun,
  /// and the first exception is thrown here. Any thread but the pool's own.
  void parallel_for(std::size_t count, const std::function<void(std::size_t)>& body);

 private:
  struct Threads;
  std::size_t size_;
  std::unique_ptr<Threads> threads_;
};

}  // namespace grove
