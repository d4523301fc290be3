// The real back end without its window, for tests and benchmarks. It speaks one JSON value a line:
//
//   in   {"id":1,"command":"get_asset_detail","args":{"assetId":7}}
//   out  {"id":1,"ok":null}   or   {"id":1,"error":"…"}
//   out  {"event":"scan-progress","payload":{…}}

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <thread>

#include "base/channel.h"
#include "base/events.h"
#include "base/failure.h"
#include "base/text.h"
#include "lib/application.h"
#include "lib/data_folder.h"
#include "lib/headless_window.h"

namespace grove {
namespace {

/// Writes lines in the order in which they are given, without making the giver wait for the reader.
class Output : public EventSink {
 public:
  ~Output() override { lines_.close(); }

  void answer(std::string_view id, const Answer& answer) {
    lines_.send(answer.ok ? fmt::format("{{\"id\":{},\"ok\":{}}}\n", id, answer.text)
                          : fmt::format("{{\"id\":{},\"error\":{}}}\n", id, to_json(answer.text)));
  }

 private:
  void deliver(std::string_view name, std::string payload_json) override {
    lines_.send(fmt::format("{{\"event\":{},\"payload\":{}}}\n", to_json(name), payload_json));
  }

  void write_lines() {
    while (const auto line = lines_.receive()) {
      std::fwrite(line->data(), 1, line->size(), stdout);
      std::fflush(stdout);
    }
  }

  Channel<std::string> lines_;
  std::jthread writer_{[this] { write_lines(); }};
};

/// Cuts off and answers the text up to the first of `ends` that lies outside all strings and brackets.
std::string_view take_until(std::string_view& text, std::string_view ends) {
  std::size_t at = 0;
  bool in_string = false;
  for (std::ptrdiff_t depth = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (in_string) {
      at += byte == '\\';
      in_string = byte != '"';
    } else if (depth <= 0 && ends.find(byte) != std::string_view::npos) {
      break;
    } else {
      in_string = byte == '"';
      depth += (byte == '{' || byte == '[') - (byte == '}' || byte == ']');
    }
  }
  const std::string_view taken = text.substr(0, at);
  text.remove_prefix(std::min(at + 1, text.size()));
  return trim(taken);
}

/// The members of a request as they were written. The line is not parsed whole, because judging `args` is the
/// dispatcher's job.
std::map<std::string, std::string_view> split_request(std::string_view line) {
  line = trim(line);
  if (!line.starts_with('{') || !line.ends_with('}')) fail("a request is a JSON object");
  std::map<std::string, std::string_view> members{{"id", "null"}, {"command", "null"}, {"args", "{}"}};
  for (line = line.substr(1, line.size() - 2); !line.empty();) {
    const auto key = from_json_text<std::string>(take_until(line, ":"));
    members[key] = take_until(line, ",");
  }
  return members;
}

/// Counts the calls that have not been answered.
class OpenCalls {
 public:
  void add(int count) {
    const std::lock_guard lock(mutex_);
    open_ += count;
    changed_.notify_all();
  }

  void wait_for_all() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int open_ = 0;
};

void serve() {
  Output output;
  OpenCalls calls;
  HeadlessWindow window;
  Application application(resolve_data_folder(), output, window);
  application.setup_app();

  std::ios::sync_with_stdio(false);
  for (std::string line; std::getline(std::cin, line);) {
    if (trim(line).empty()) continue;
    std::string id = "null";
    try {
      auto request = split_request(line);
      id = to_json(parse_json(request["id"]));
      auto command = from_json_text<std::string>(request["command"]);
      calls.add(1);
      application.dispatch_command(std::move(command), std::string(request["args"]), [&, id](const Answer& answer) {
        output.answer(id, answer);
        calls.add(-1);
      });
    } catch (const Failure& failure) {
      output.answer(id, {false, fmt::format("invalid request: {}", failure.what())});
    }
  }

  calls.wait_for_all();
  application.begin_closing();
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main(grove::serve);
}
