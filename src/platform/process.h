#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"

namespace grove {

/// A program with its arguments. No shell ever sees them.
struct Command {
  /// A bare name is looked up along the search path.
  Path program;
  std::vector<std::string> arguments;
  /// Open files that the child gets under the same numbers, to be named as "/dev/fd/N".
  std::vector<std::shared_ptr<const Descriptor>> inherited;
};

enum class Stream { null_device, pipe };

struct Streams {
  Stream input = Stream::null_device;
  Stream output = Stream::null_device;
  Stream errors = Stream::null_device;
};

/// A running program in a process group of its own. Destroying it kills the group and reaps the child.
class ChildProcess {
 public:
  /// Fails with a `SystemFailure` when the program cannot be started.
  ChildProcess(const Command& command, Streams streams);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  /// Our ends of the pipes that were asked for.
  Descriptor input;
  Descriptor output;
  Descriptor errors;

  /// The exit code, or 128 plus the signal that ended it; none if it still runs after `patience`.
  std::optional<int> wait_for(std::chrono::milliseconds patience) const;
  int wait() const;

  /// Kills the child and its own children, which also ends a read or write that waits on its pipes. Any thread.
  void kill() const;

 private:
  pid_t id_ = 0;
};

struct ProcessOutput {
  /// As `ChildProcess::wait` gives it: 0 is success.
  int exit_code = 0;
  std::string standard_output;
  std::string standard_error;
};

/// Watches a run on the thread that waits for it. Throwing from either function kills the program and ends the run.
struct RunObserver {
  /// Takes the standard output as it arrives, which is then not collected.
  std::function<void(std::string_view)> on_output;
  /// Called at least every 25 ms.
  std::function<void()> on_tick;
};

inline constexpr std::chrono::seconds kNoTimeLimit = std::chrono::seconds::max();

/// Runs a program to its end and collects what it writes. Any exit code is an answer; it fails when the program cannot
/// be started or overruns `time_limit`. Any thread.
ProcessOutput run_process(const Command& command, std::chrono::seconds time_limit, const RunObserver& observer = {});

/// The waiting half of `run_process`, for a child that the caller has started. It leaves the child's input alone.
ProcessOutput await_process(ChildProcess& child, std::chrono::seconds time_limit, const RunObserver& observer = {});

/// Finds a tool beside the executable, in its `bin` or in `resources/bin`; otherwise answers the bare name.
Path locate_tool(std::string_view name);

/// Kills every `ChildProcess` and refuses to start further ones. For when the program closes.
void end_child_processes();

}  // namespace grove
