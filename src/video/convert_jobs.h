#pragma once

#include <deque>
#include <map>

#include "base/events.h"
#include "base/jobs.h"
#include "db/connection.h"
#include "platform/mounts.h"
#include "video/convert_records.h"

namespace grove {

/// The archive converter's jobs. They run one at a time, in the order in which they were queued, on a thread that lives
/// while any is waiting. Every change is announced with the whole list. Any thread.
class ConvertJobsState {
 public:
  /// `catalog` is the write connection. All four must outlive the threads in `threads`, and so must this.
  ConvertJobsState(Catalog& catalog, const MountTable& mounts, EventSink& events, JobThreads& threads)
      : catalog_(catalog), mounts_(mounts), events_(events), threads_(threads) {}

  /// Queues a job for each video of the request and answers those jobs. One video that cannot be converted refuses the
  /// whole request.
  std::vector<ConvertProgress> start_convert_jobs(const ConvertRequest& request, const Path& data_folder);

  /// Shows the job as cancelled at once. One that is past its encoding still ends as done.
  void request_convert_cancel(const std::string& job_id);

  /// The latest 200, newest first.
  std::vector<ConvertProgress> jobs() const { return state_.lock()->jobs; }

 private:
  struct State {
    std::vector<ConvertProgress> jobs;
    /// Of the jobs that the worker has not finished with.
    std::map<std::string, std::shared_ptr<std::atomic<bool>>> cancel_flags;
    std::deque<ConvertTask> queue;
    bool worker_running = false;
    std::uint64_t next_job_number = 1;
  };

  void run_convert_jobs(const std::stop_token& stop);
  std::optional<ConvertTask> begin_next_task(const std::stop_token& stop);
  void run_task(const ConvertTask& task);

  /// Changes a job, if it is still listed, and announces the list. Under the lock, so that no older list comes later.
  void update_job(State& state, const std::string& job_id, const std::function<void(ConvertProgress&)>& change);
  void emit_convert_progress(const State& state) { events_.emit("convert-progress", state.jobs); }

  Catalog& catalog_;
  const MountTable& mounts_;
  EventSink& events_;
  JobThreads& threads_;
  Guarded<State> state_;
};

}  // namespace grove
