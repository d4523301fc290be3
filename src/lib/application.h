#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/answer.h"
#include "platform/mounts.h"

namespace grove {

struct AppState;
class Dispatcher;
class EventSink;
class JobThreads;
class WindowHost;

/// The whole back end. The window, the driver and tests each put a front on it.
class Application {
 public:
  /// Starts up, in a fixed order. Fails when the catalog cannot be opened. The other arguments must outlive it.
  Application(const Path& data_folder, EventSink& events, WindowHost& window,
              const MountTable& mounts = system_mount_table());

  /// Waits for the calls that are open, then stops the jobs and waits for them.
  ~Application();

  /// Call once, when the front is ready: applies the saved theme and takes up the library's upkeep. Returns at once.
  void setup_app();

  /// Returns at once; `respond` is called once, on any thread.
  void dispatch_command(std::string name, std::string arguments_json, Responder respond);

  /// Makes the destruction quick, for when the process is about to end: jobs and long commands are told to stop,
  /// waiting tasks are cancelled, and child processes are killed.
  void begin_closing();

  AppState& state() { return *state_; }

 private:
  std::unique_ptr<JobThreads> jobs_;
  std::unique_ptr<AppState> state_;
  std::unique_ptr<Dispatcher> dispatcher_;
};

/// The body of `main`: prepares the process and calls `run`. If that fails, writes why and answers 101, else 0.
int run_as_main(const std::function<void()>& run);

}  // namespace grove
