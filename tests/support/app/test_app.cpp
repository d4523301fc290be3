/*
 * Runs a whole back end inside a test and turns its callback-style command dispatch into futures,
 * parsed results and refusal texts. `restart` builds the application, commands reach it through
 * `send`, and scan progress and the catalog are read straight from its state. Events, window and
 * mounts belong to the fixture, so what they hold carries over a restart.
 */
#include "support/app/test_app.h"

#include "commands/app_state.h"
#include "support/testing.h"

namespace grove {

TestApp::TestApp(Watchers watchers) : watchers_(watchers) {
  restart();
}

Catalog& TestApp::catalog() {
  return state().catalog_write;
}

void TestApp::restart() {
  // `emplace` destroys the previous application before it builds the next, so two never share the
  // data folder. References taken from `state()` or `catalog()` before a restart dangle after it.
  application_.emplace(data_folder(), events, window, mounts);
  if (watchers_ == Watchers::unheard) state().watcher.channel.close();
  application_->setup_app();
  // Quick commands keep their order, so the set-up is over once this has answered.
  call("get_settings");
}

std::future<Answer> TestApp::send(std::string_view command, std::string_view arguments_json) {
  // Shared with the callback, so that the promise outlives this function when the answer comes
  // after it has returned.
  const auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  application_->dispatch_command(std::string(command), std::string(arguments_json),
                                 [promise](Answer answer) { promise->set_value(std::move(answer)); });
  return future;
}

JsonValue TestApp::call(std::string_view command, std::string_view arguments_json) {
  const Answer answer = send(command, arguments_json).get();
  if (!answer.ok) throw Failure(answer.text);
  return parse_json(answer.text);
}

std::string TestApp::refusal(std::string_view command, std::string_view arguments_json) {
  const Answer answer = send(command, arguments_json).get();
  return answer.ok ? "(no failure)" : answer.text;
}

RootId TestApp::link_folder(const Path& path, const LinkOptions& options) {
  create_folders(path);
  const JsonValue request = json_object("path", path, "read_only", options.read_only, "xmp_mode", options.xmp_mode,
                                        "exclude_patterns", options.exclude_patterns);
  const auto root = from_json<Root>(call("add_root_folder", json_object("req", request)));
  wait_for_scan();
  return root.id;
}

ScanProgress TestApp::rescan() {
  call("trigger_scan");
  return wait_for_scan();
}

ScanProgress TestApp::wait_for_scan() {
  wait_until([&] { return !snapshot_scan_progress(state().scan).is_scanning; });
  return snapshot_scan_progress(state().scan);
}

AssetId TestApp::asset_at(RootId root, std::string_view rel_path) {
  // The lock lasts to the end of this statement, so it is released before `fail` can throw.
  const auto id = catalog().lock()->query_value<AssetId>("SELECT id FROM assets WHERE root_id = ?1 AND rel_path = ?2",
                                                         {root, rel_path});
  if (!id) fail("no asset at {}", rel_path);
  return *id;
}

}  // namespace grove
