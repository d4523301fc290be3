#pragma once

#include <map>
#include <thread>

#include "platform/environment.h"
#include "platform/process.h"
#include "support/app/test_app.h"
#include "support/testing.h"

namespace grove {

/// The driver, in a process of its own, on the data folder that `TOLVEK_DATA_DIR` names.
class Driver {
 public:
  /// Quick commands keep their order, so the set-up is over once this has answered.
  Driver() { call("get_settings"); }

  /// Runs it under `wrapper`, with the driver as the last argument: a tool that watches it, or kills it at a chosen
  /// moment.
  explicit Driver(Command wrapper) : child_(under(std::move(wrapper)), kStreams) { call("get_settings"); }

  /// strace, to kill the driver where `injection` says ("fsync:signal=SIGKILL:when=2"). None without strace.
  static std::optional<Command> killed_by_strace(std::string_view injection) {
    const auto runs = ignoring_failure([] { return run_process({"strace", {"-V"}}, kNoTimeLimit).exit_code == 0; });
    if (!runs.value_or(false)) return std::nullopt;
    return Command{"strace", {"-f", "-qq", "-o", "/dev/null", "-e", fmt::format("inject={}", injection)}};
  }

  /// Does not wait. Answers the call's id.
  int send(std::string_view command, const JsonValue& arguments) {
    child_.input.write_all(to_json(json_object("id", ++last_id_, "command", command, "args", arguments)) + "\n");
    return last_id_;
  }

  JsonValue call(std::string_view command, const JsonValue& arguments = {}) {
    const int id = send(command, arguments);
    while (!answers_.contains(id)) {
      if (!read_some()) throw std::runtime_error("the driver has died");
    }
    if (const JsonValue* error = answers_[id].find("error")) throw std::runtime_error(to_json(*error));
    return answers_[id]["ok"];
  }

  void scan() {
    call("trigger_scan");
    try {
      wait_until([&] { return !from_json<bool>(call("get_scan_progress")["is_scanning"]); });
    } catch (const std::runtime_error&) {
      throw std::runtime_error("the scan never ended");
    }
  }

  void kill_after(std::chrono::microseconds delay) {
    const std::jthread killer([&] {
      std::this_thread::sleep_for(delay);
      child_.kill();
    });
    while (read_some()) {
    }
  }

  /// Ends the input, which closes the program, and answers its exit code.
  int close() {
    child_.input.close();
    while (read_some()) {
    }
    return child_.wait();
  }

  /// Reads what it says until it ends by itself, and answers how.
  int wait() {
    while (read_some()) {
    }
    return child_.wait();
  }

  /// What the call has answered; null when it failed or was cut off.
  const JsonValue* result_of(int id) const { return answers_.contains(id) ? answers_.at(id).find("ok") : nullptr; }

 private:
  bool read_some() {
    char buffer[65536];
    const std::size_t count = child_.output.read_some(buffer);
    unread_.append(buffer, count);
    for (std::size_t end = 0; (end = unread_.find('\n')) != std::string::npos; unread_.erase(0, end + 1)) {
      const JsonValue line = parse_json(std::string_view(unread_).substr(0, end));
      if (line.find("id")) answers_[from_json<int>(line["id"])] = line;
    }
    return count > 0;
  }

  static constexpr Streams kStreams{.input = Stream::pipe, .output = Stream::pipe};

  static Command under(Command wrapper) {
    wrapper.arguments.push_back(*executable_folder() / "framegrove-driver");
    return wrapper;
  }

  ChildProcess child_{{*executable_folder() / "framegrove-driver"}, kStreams};
  std::string unread_;
  std::map<int, JsonValue> answers_;
  int last_id_ = 0;
};

inline JsonValue link_request(const std::vector<Path>& folders) {
  return json_object("req", json_object("paths", folders, "read_only", false, "xmp_mode", "read_write",
                                        "exclude_patterns", std::vector<int>()));
}

inline JsonValue convert_request(const std::vector<AssetId>& videos, const Path& folder) {
  return json_object("req",
                     json_object("asset_ids", videos, "preset", "h264", "deinterlace", "off", "keep_original", true,
                                 "output_dir", folder, "preserve_timestamps", true, "copy_app_metadata", true));
}

inline JsonValue export_request(const std::vector<AssetId>& assets, const Path& folder, std::string_view format,
                                bool as_zip) {
  return json_object("req", json_object("asset_ids", assets, "format", format, "output_dir", folder, "quality", 90,
                                        "strip_gps", false, "strip_exif", false, "filename_pattern", "original",
                                        "as_zip", as_zip, "open_in_email", false));
}

}  // namespace grove
