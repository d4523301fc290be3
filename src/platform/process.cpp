/*
 * Programs are started in process groups of their own, their output is collected through pipes,
 * and whole groups are killed when they must end. `run_process` builds a `ChildProcess` and hands
 * it to `await_process`, which alternates between draining the pipes and looking for the exit.
 * Looking never reaps the child; only the destructor does, so the id stays valid for signals until
 * then. A locked registry of running children lets `end_child_processes` kill them all and refuse
 * new ones.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <set>
#include <thread>

#include "base/guarded.h"
#include "base/scope_exit.h"
#include "platform/child_guardian.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace grove {
namespace {

using Clock = std::chrono::steady_clock;

// Both the wait on quiet pipes and the longest pause in `wait_for`, so it also sets how promptly a
// time limit is noticed.
constexpr std::chrono::milliseconds kPollInterval{25};
constexpr int kSignalledBase = 128;

// `running` holds ids that are not reaped yet. Once `closing` is set, nothing here clears it.
struct Children {
  std::set<pid_t> running;
  bool closing = false;
};

Guarded<Children> children;

// The posix_spawn functions return their error instead of setting errno.
void check_spawn_step(int error) {
  if (error != 0) throw SystemFailure(error);
}

/// What the child's descriptors are to be.
class DescriptorPlan {
 public:
  DescriptorPlan() { check_spawn_step(posix_spawn_file_actions_init(&actions_)); }
  DescriptorPlan(const DescriptorPlan&) = delete;
  ~DescriptorPlan() { posix_spawn_file_actions_destroy(&actions_); }

  /// Connects one of the child's standard streams. Answers our end, if it is a pipe.
  Descriptor connect(int number, Stream stream) {
    if (stream == Stream::null_device) {
      check_spawn_step(posix_spawn_file_actions_addopen(&actions_, number, "/dev/null", O_RDWR, 0));
      return {};
    }
    int ends[2];
    // Close-on-exec keeps both ends out of other children; one that held a writing end would keep
    // the pipe from ending. The copy made by dup2 in the child does not have the flag.
    system_call([&] { return ::pipe2(ends, O_CLOEXEC); });
    Descriptor ours(ends[0]);
    Descriptor theirs(ends[1]);
    // The first end reads and the second writes. For standard input the child reads, so the ends
    // change sides.
    if (number == STDIN_FILENO) std::swap(ours, theirs);
    pass(theirs, number);
    // Kept open until the plan is destroyed, because the spawn still has to duplicate it. Our copy
    // must close after that, or our reading end would never see the end of the output.
    childs_ends_.push_back(std::move(theirs));
    return ours;
  }

  void pass(const Descriptor& descriptor, int number) {
    check_spawn_step(posix_spawn_file_actions_adddup2(&actions_, descriptor.number(), number));
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  std::vector<Descriptor> childs_ends_;
};

pid_t spawn_in_own_group(const Command& command, const DescriptorPlan& plan) {
  posix_spawnattr_t attributes;
  check_spawn_step(posix_spawnattr_init(&attributes));
  const ScopeExit destroy([&] { posix_spawnattr_destroy(&attributes); });

  // The child must not inherit that we ignore SIGPIPE, nor a thread's signal mask.
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // With no group set, the child leads a new one whose id is its own, so a signal to `-id` reaches
  // its descendants in that group too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> words{const_cast<char*>(command.program.c_str())};
  for (const std::string& argument : command.arguments) {
    // The child gets C strings, so the argument would be cut off at the zero byte.
    if (argument.find('\0') != std::string::npos) throw SystemFailure(EINVAL);
    words.push_back(const_cast<char*>(argument.c_str()));
  }
  words.push_back(nullptr);

  pid_t id = 0;
  // A program name without a slash is looked up on PATH.
  check_spawn_step(posix_spawnp(&id, words[0], plan.actions(), &attributes, words.data(), environ));
  return id;
}

/// Leaves the child unreaped, so that its id cannot pass to another process while we may still signal it.
std::optional<int> peek_exit_code(pid_t id, int options) {
  siginfo_t info{};
  system_call([&] { return ::waitid(P_PID, id, &info, WEXITED | WNOWAIT | options); });
  // Under WNOHANG a child that still runs is no error; it leaves `si_pid` at zero.
  if (info.si_pid == 0) return std::nullopt;
  // Exit status 3 answers 3; death by SIGKILL, signal 9, answers 128 + 9 = 137.
  return info.si_code == CLD_EXITED ? info.si_status : kSignalledBase + info.si_status;
}

/// Waits up to `patience` for either pipe and takes what they hold; a pipe that has ended is closed. False when
/// nothing happened.
bool drain_pipes(ChildProcess& child, std::chrono::milliseconds patience, ProcessOutput& result,
                 const RunObserver& observer) {
  std::array<pollfd, 2> pipes{{{child.output.number(), POLLIN}, {child.errors.number(), POLLIN}}};
  if (::poll(pipes.data(), pipes.size(), static_cast<int>(patience.count())) <= 0) return false;

  std::array<char, 65536> buffer;
  const auto take = [&](Descriptor& pipe) {
    // A failed read counts as the end, so a broken pipe is closed and not polled again and again.
    const std::size_t count = ignoring_failure([&] { return pipe.read_some(buffer); }).value_or(0);
    if (count == 0) pipe.close();
    // The view lies in `buffer` and holds only until the next `take`; an observer has to copy what
    // it wants to keep.
    return std::string_view(buffer.data(), count);
  };
  if (pipes[1].revents) result.standard_error += take(child.errors);
  if (pipes[0].revents && observer.on_output) {
    // `standard_output` then stays empty. The observer also gets an empty view when the pipe ends.
    observer.on_output(take(child.output));
  } else if (pipes[0].revents) {
    result.standard_output += take(child.output);
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const Command& command, Streams streams) {
  DescriptorPlan plan;
  input = plan.connect(STDIN_FILENO, streams.input);
  output = plan.connect(STDOUT_FILENO, streams.output);
  errors = plan.connect(STDERR_FILENO, streams.errors);
  for (const auto& descriptor : command.inherited) plan.pass(*descriptor, descriptor->number());

  // Locked from the check until the id is registered; otherwise `end_child_processes` could run in
  // between and miss this child.
  const auto registry = children.lock();
  if (registry->closing) throw SystemFailure(ECANCELED);
  id_ = spawn_in_own_group(command, plan);
  registry->running.insert(id_);
  guard_child(id_);
}

ChildProcess::~ChildProcess() {
  kill();
  // Before the reaping, after which the id may belong to another process that
  // `end_child_processes` would then kill. The kill comes first so that `waitpid` does not wait
  // for a program that goes on running.
  children.lock()->running.erase(id_);
  ignoring_failure([&] { system_call([&] { return ::waitpid(id_, nullptr, 0); }); });
}

std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds patience) const {
  const auto deadline = Clock::now() + patience;
  // The pauses start short, because most waits are for a program that is just ending.
  for (Clock::duration pause = std::chrono::microseconds(100);;
       pause = std::min<Clock::duration>(2 * pause, kPollInterval)) {
    // Looks before it checks the deadline, so a patience of zero still asks once. The pauses
    // double from 0.1 ms to 12.8 ms and then stay at 25 ms.
    const auto exit_code = peek_exit_code(id_, WNOHANG);
    if (exit_code || Clock::now() >= deadline) return exit_code;
    std::this_thread::sleep_for(std::min(pause, deadline - Clock::now()));
  }
}

// Blocks without reading the pipes: a child that fills one nobody drains will not end.
int ChildProcess::wait() const {
  return peek_exit_code(id_, 0).value();
}

void ChildProcess::kill() const {
  ::kill(-id_, SIGKILL);
}

ProcessOutput run_process(const Command& command, std::chrono::seconds time_limit, const RunObserver& observer) {
  ChildProcess child = with_prefix("Prozess konnte nicht gestartet werden: ", [&] {
    return ChildProcess(command, {.output = Stream::pipe, .errors = Stream::pipe});
  });
  return await_process(child, time_limit, observer);
}

ProcessOutput await_process(ChildProcess& child, std::chrono::seconds time_limit, const RunObserver& observer) {
  const auto started = Clock::now();

  ProcessOutput result;
  while (true) {
    const bool has_open_pipe = child.output.is_open() || child.errors.is_open();
    // A pipe can outlive the child in the hands of a grandchild, so the exit is looked for whenever they are quiet.
    if (!has_open_pipe || !drain_pipes(child, kPollInterval, result, observer)) {
      // `drain_pipes` has already waited when a pipe is open; without one, the waiting is done
      // here.
      const auto patience = has_open_pipe ? std::chrono::milliseconds(0) : kPollInterval;
      if (const auto exit_code = with_prefix("Prozessfehler: ", [&] { return child.wait_for(patience); })) {
        // Ends what is left of the group, so that grandchildren stop writing before the last
        // drain. That drain has no patience and stops at the first quiet round.
        child.kill();
        while (drain_pipes(child, {}, result, observer)) {
        }
        result.exit_code = *exit_code;
        return result;
      }
    }
    if (observer.on_tick) observer.on_tick();
    // Whole seconds are compared: with a limit of 10, 9.9 s rounds down to 9 and goes on. The
    // failure leaves the child to its owner, whose destructor kills it; in `run_process` that
    // happens on the way out.
    if (std::chrono::floor<std::chrono::seconds>(Clock::now() - started) >= time_limit) {
      fail("Zeitüberschreitung nach {}s", time_limit.count());
    }
  }
}

Path locate_tool(std::string_view name) {
  if (const auto folder = executable_folder()) {
    for (const Path& candidate : {*folder / name, *folder / "bin" / name, *folder / "resources" / "bin" / name}) {
      if (path_exists(candidate)) return candidate;
    }
  }
  // The bare name leaves the search to PATH when the program is spawned.
  return name;
}

void end_child_processes() {
  const auto registry = children.lock();
  registry->closing = true;
  // Only signals: each `ChildProcess` still reaps its own child.
  for (const pid_t id : registry->running) ::kill(-id, SIGKILL);
}

}  // namespace grove
