#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <stop_token>
#include <thread>

#include "base/guarded.h"

namespace grove {

/// The switches through which commands steer a job, which looks at them between its steps. Any thread.
struct JobControl {
  std::atomic<bool> cancelled = false;
  std::atomic<bool> paused = false;

  /// Clears both switches for a new run.
  void reset();

  /// Sleeps in steps while paused. False when the job is to end.
  bool wait_while_paused(std::chrono::milliseconds step) const;
};

/// Sleeps, but no longer than until a stop is requested. False in that case.
bool sleep_unless_stopped(const std::stop_token& stop, std::chrono::milliseconds duration);

/// Owns the threads of all background jobs, so that closing the program can stop them and wait for them. Any thread.
class JobThreads {
 public:
  ~JobThreads();

  /// Runs `body` on a new thread; the token tells it that the program is closing. A job reports its own outcome: an
  /// exception that still escapes is only logged. `name` is a literal of at most 15 characters.
  void spawn(const char* name, std::function<void(const std::stop_token&)> body);

  /// The same for a job that watches `control`, which closing the program cancels.
  void spawn(const char* name, JobControl& control, std::function<void()> body);

  /// Tells long work outside these threads, such as a command, that the program is closing.
  std::stop_token closing() const { return stop_.get_token(); }

  void request_stop() { stop_.request_stop(); }

  /// Waits for every job, also for those that start meanwhile.
  void join();
  void stop_and_join();

 private:
  struct Job {
    std::atomic<bool> ended = false;
    std::jthread thread;
  };

  std::stop_source stop_;
  Guarded<std::list<Job>> jobs_;
};

}  // namespace grove
