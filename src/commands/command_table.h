#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "base/failure.h"
#include "base/json.h"

namespace grove {

struct AppState;

/// Where a command runs. Each lane has threads of its own, so that no kind of work can starve another.
enum class Lane {
  /// One at a time, in the order of the calls.
  quick,
  /// Reads that the screen is waiting for.
  query,
  /// Reads of a few rows that the screen is waiting for, which must never queue behind a long read.
  brief,
  /// Work that waits for a disk or for the write lock.
  task,
  /// Work that keeps a processor busy: decoding, inference.
  heavy,
};

/// The arguments of one call.
struct Arguments {
  std::string_view command;
  JsonValue json;

  /// Fails with the argument error for `key`. Only a `std::optional` may be absent or null.
  template <class T>
  T read(std::string_view key) const {
    try {
      const JsonValue* value = find_once(key);
      if (!value && !kIsOptional<T>) fail("command {} missing required key {}", command, key);
      return value ? from_json<T>(*value) : T();
    } catch (const Failure& cause) {
      fail("invalid args `{}` for command `{}`: {}", key, command, cause.what());
    }
  }

 private:
  const JsonValue* find_once(std::string_view key) const;
};

struct CommandEntry {
  Lane lane;
  /// Reads the arguments, does the work and answers the result's JSON.
  std::function<std::string(AppState&, const Arguments&)> run;
  /// Stands before the description of a fault (an exception that is no `Failure`) outside the quick lane.
  std::string_view fault_prefix = "Task-Fehler: ";
  /// Reads the arguments as `run` does, and fails as it would, but does nothing with them.
  std::function<void(const Arguments&)> read_arguments;

  void on_fault(std::string_view prefix) { fault_prefix = prefix; }
};

namespace command_detail {

template <class Handler>
struct Signature : Signature<decltype(&Handler::operator())> {};

template <class Handler, class Result, class... Parameters>
struct Signature<Result (Handler::*)(AppState&, Parameters...) const> {
  /// One key for each parameter; any other number does not compile.
  struct Keys {
    Keys(std::conditional_t<true, const char*, Parameters>... keys) : names{keys...} {}
    std::array<std::string_view, sizeof...(Parameters)> names;
  };

  static std::tuple<std::remove_cvref_t<Parameters>...> read(const Keys& keys, const Arguments& arguments) {
    [[maybe_unused]] auto key = keys.names.begin();
    // Braces evaluate from left to right, so the first bad key is the one reported.
    return std::tuple<std::remove_cvref_t<Parameters>...>{arguments.read<std::remove_cvref_t<Parameters>>(*key++)...};
  }

  static std::string invoke(const Handler& handler, const Keys& keys, AppState& app, const Arguments& arguments) {
    auto values = std::tuple_cat(std::tuple<AppState&>(app), read(keys, arguments));
    if constexpr (std::is_void_v<Result>) {
      std::apply(handler, std::move(values));
      return "null";
    } else {
      return to_json(std::apply(handler, std::move(values)));
    }
  }
};

}  // namespace command_detail

/// Every command by its name. A command is one entry: its lane, its name, its argument keys, and a lambda that takes
/// `AppState&` and one parameter for each key. The parameters' types say how the keys are read; the result is the
/// answer.
class CommandTable {
  template <class Handler>
  using Keys = command_detail::Signature<Handler>::Keys;

 public:
  template <class Handler>
  void quick(std::string_view name, Keys<Handler> keys, Handler handler) {
    add(Lane::quick, name, keys, handler);
  }

  template <class Handler>
  CommandEntry& query(std::string_view name, Keys<Handler> keys, Handler handler) {
    return add(Lane::query, name, keys, handler);
  }

  template <class Handler>
  CommandEntry& brief(std::string_view name, Keys<Handler> keys, Handler handler) {
    return add(Lane::brief, name, keys, handler);
  }

  template <class Handler>
  CommandEntry& task(std::string_view name, Keys<Handler> keys, Handler handler) {
    return add(Lane::task, name, keys, handler);
  }

  template <class Handler>
  CommandEntry& heavy(std::string_view name, Keys<Handler> keys, Handler handler) {
    return add(Lane::heavy, name, keys, handler);
  }

  const CommandEntry* find(std::string_view name) const;

  const std::map<std::string, CommandEntry, std::less<>>& entries() const { return entries_; }

 private:
  template <class Handler>
  CommandEntry& add(Lane lane, std::string_view name, Keys<Handler> keys, Handler handler) {
    using Signature = command_detail::Signature<Handler>;
    return insert(name, {.lane = lane,
                         .run =
                             [keys, handler](AppState& app, const Arguments& arguments) {
                               return Signature::invoke(handler, keys, app, arguments);
                             },
                         .read_arguments = [keys](const Arguments& arguments) { Signature::read(keys, arguments); }});
  }

  CommandEntry& insert(std::string_view name, CommandEntry entry);

  std::map<std::string, CommandEntry, std::less<>> entries_;
};

}  // namespace grove
