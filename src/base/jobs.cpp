/*
 * Runs background jobs on threads of their own and ends them together. One stop source serves all
 * jobs: a stop request reaches each body through its token or, by a callback, as its control's
 * `cancelled`. Ended jobs stay listed until the next spawn or join reaps them.
 */
#include "base/jobs.h"

#include <pthread.h>

#include <condition_variable>

#include "base/failure.h"

namespace grove {

void JobControl::reset() {
  cancelled = false;
  paused = false;
}

bool JobControl::wait_while_paused(std::chrono::milliseconds step) const {
  while (paused && !cancelled) std::this_thread::sleep_for(step);
  return !cancelled;
}

bool sleep_unless_stopped(const std::stop_token& stop, std::chrono::milliseconds duration) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  // Nobody notifies this condition and its predicate is never true, so only the stop or the
  // timeout ends the wait.
  std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

JobThreads::~JobThreads() {
  stop_and_join();
}

void JobThreads::spawn(const char* name, std::function<void(const std::stop_token&)> body) {
  const auto jobs = jobs_.lock();
  jobs->remove_if([](const Job& job) { return job.ended.load(); });

  // The thread keeps a reference to its job, so the job must not move: list nodes stay put, even
  // when `join` swaps the list.
  Job& job = jobs->emplace_back();
  job.thread = std::jthread([name, body = std::move(body), stop = closing(), &job]() mutable {
    pthread_setname_np(pthread_self(), name);
    try {
      body(stop);
    } catch (const std::exception& error) {
      log_warning(fmt::format("{}: {}", name, error.what()));
    }
    // What the body holds may take long to release, and an ended job is joined under the lock.
    body = nullptr;
    job.ended = true;
  });
}

void JobThreads::spawn(const char* name, JobControl& control, std::function<void()> body) {
  spawn(name, [&control, body = std::move(body)](const std::stop_token& stop) {
    const std::stop_callback cancel_on_close(stop, [&] { control.cancelled = true; });
    body();
  });
}

void JobThreads::stop_and_join() {
  request_stop();
  join();
}

void JobThreads::join() {
  while (true) {
    // Destroying this list joins its threads with the mutex free, so they can still spawn; the
    // next round collects those jobs.
    std::list<Job> running;
    running.swap(*jobs_.lock());
    if (running.empty()) return;
  }
}

}  // namespace grove
