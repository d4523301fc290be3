#include "commands/dispatcher.h"

#include <algorithm>

namespace grove {
namespace {

// These threads mostly wait, so their number does not follow the processors'. After a change the page asks for the
// lists, the counts, the grid, its months and a folder tree at once: eight long reads, none of which should wait for a
// thread.
constexpr std::size_t kQueryThreads = 8;
constexpr std::size_t kBriefQueryThreads = 2;
constexpr std::size_t kTaskThreads = 8;

std::size_t heavy_threads() {
  return std::clamp<std::size_t>(processor_count() / 2, 2, 4);
}

Arguments parse_arguments(std::string_view command, std::string_view json) {
  try {
    return {command, parse_json(json)};
  } catch (const Failure& cause) {
    fail("invalid args for command `{}`: {}", command, cause.what());
  }
}

}  // namespace

Dispatcher::Dispatcher(AppState& app, CommandTable table)
    : app_(app),
      table_(std::move(table)),
      quick_(1),
      queries_(kQueryThreads),
      brief_queries_(kBriefQueryThreads),
      tasks_(kTaskThreads),
      heavy_(heavy_threads()) {}

void Dispatcher::dispatch_command(std::string name, std::string arguments_json, Responder respond) {
  const CommandEntry* command = table_.find(name);
  if (!command) return respond({false, fmt::format("Command {} not found", name)});

  pool_of(command->lane)
      .post([this, command, name = std::move(name), json = std::move(arguments_json), respond = std::move(respond)] {
        respond(run(*command, name, json));
      });
}

WorkerPool& Dispatcher::pool_of(Lane lane) {
  switch (lane) {
    case Lane::quick:
      return quick_;
    case Lane::query:
      return queries_;
    case Lane::brief:
      return brief_queries_;
    case Lane::task:
      return tasks_;
    case Lane::heavy:
      break;
  }
  return heavy_;
}

Answer Dispatcher::run(const CommandEntry& command, std::string_view name, std::string_view arguments_json) {
  const bool is_task = command.lane != Lane::quick;
  const auto unfinished = [&, number = ++task_count_](std::string_view how) {
    return Answer{false, fmt::format("{}task {} {}", command.fault_prefix, number, how)};
  };
  if (is_task && cancelling_) return unfinished("was cancelled");

  try {
    return {true, command.run(app_, parse_arguments(name, arguments_json))};
  } catch (const Failure& failure) {
    return {false, failure.what()};
  } catch (const std::exception& fault) {
    return is_task ? unfinished("panicked with message " + to_json(fault.what())) : Answer{false, fault.what()};
  } catch (...) {
    return unfinished("panicked");
  }
}

}  // namespace grove
