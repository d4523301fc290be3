#pragma once

#include <atomic>

#include "base/worker_pool.h"
#include "commands/answer.h"
#include "commands/command_table.h"

namespace grove {

/// The back end's one entry for calls. Destroying it waits until every call has been answered.
class Dispatcher {
 public:
  Dispatcher(AppState& app, CommandTable table);

  /// Hands the call to its lane and returns at once; even `arguments_json` is read there. Any thread.
  void dispatch_command(std::string name, std::string arguments_json, Responder respond);

  /// Runs `work`, which must not throw, in the quick lane: after the calls so far and before those to come.
  void run_in_order(std::function<void()> work) { quick_.post(std::move(work)); }

  /// From now on, calls that have not begun are answered as cancelled. Quick ones, which hold the user's last changes,
  /// still run.
  void cancel_waiting_tasks() { cancelling_ = true; }

 private:
  WorkerPool& pool_of(Lane lane);
  Answer run(const CommandEntry& command, std::string_view name, std::string_view arguments_json);

  AppState& app_;
  const CommandTable table_;
  std::atomic<bool> cancelling_ = false;
  std::atomic<std::uint64_t> task_count_ = 0;

  WorkerPool quick_;
  WorkerPool queries_;
  WorkerPool brief_queries_;
  WorkerPool tasks_;
  WorkerPool heavy_;
};

}  // namespace grove
