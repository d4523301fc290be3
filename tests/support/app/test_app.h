#pragma once

#include <future>
#include <optional>

#include "db/connection.h"
#include "indexing/scan_state.h"
#include "lib/application.h"
#include "lib/headless_window.h"
#include "platform/temporary_folder.h"
#include "support/recorded_events.h"
#include "support/test_mounts.h"

namespace grove {

/// Builds a command's arguments from keys and values: `json_object("assetId", id, "rating", 3)`.
template <class... Rest>
JsonValue json_object(std::string_view key, const auto& value, const Rest&... rest) {
  JsonValue object{JsonValue::Object()};
  if constexpr (sizeof...(Rest) > 0) object = json_object(rest...);
  auto& members = std::get<JsonValue::Object>(object.data);
  members.insert(members.begin(), {std::string(key), parse_json(to_json(value))});
  return object;
}

struct LinkOptions {
  bool read_only = false;
  std::string xmp_mode = "off";
  std::vector<std::string> exclude_patterns;
};

/// Most tests change files and then check what a command makes of that. A watcher would race them for it.
enum class Watchers { unheard, heard };

/// The real back end, started on a data folder of its own and driven through its commands.
class TestApp {
 public:
  TestApp() : TestApp(Watchers::unheard) {}
  explicit TestApp(Watchers watchers);

  /// Holds the data folder; a test's own files may lie beside that.
  TemporaryFolder folder;
  RecordedEvents events;
  HeadlessWindow window;
  TestMounts mounts;

  Path data_folder() const { return folder / "data"; }
  AppState& state() { return application_->state(); }
  /// The write connection.
  Catalog& catalog();

  /// Closes the back end and starts it anew on the same data.
  void restart();

  /// Begins a call and does not wait for it.
  std::future<Answer> send(std::string_view command, std::string_view arguments_json = "{}");

  /// Answers the result, or throws the message as a `Failure`.
  JsonValue call(std::string_view command, std::string_view arguments_json = "{}");
  JsonValue call(std::string_view command, const JsonValue& arguments) { return call(command, to_json(arguments)); }

  /// Answers the message, or "(no failure)".
  std::string refusal(std::string_view command, std::string_view arguments_json = "{}");
  std::string refusal(std::string_view command, const JsonValue& arguments) {
    return refusal(command, to_json(arguments));
  }

  /// Links a folder, which it creates if need be, and waits until its files and thumbnails are in the library.
  RootId link_folder(const Path& path, const LinkOptions& options = {});

  /// Scans all roots and waits for the end.
  ScanProgress rescan();

  /// Waits until no scan is going, and answers how the last one ended.
  ScanProgress wait_for_scan();

  /// The asset at that path, missing or not. Throws if there is none.
  AssetId asset_at(RootId root, std::string_view rel_path);

 private:
  Watchers watchers_;
  std::optional<Application> application_;
};

}  // namespace grove
