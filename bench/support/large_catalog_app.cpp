/*
 * Sets up the application on its own copy of the large catalog and turns its callback answers into
 * blocking calls and timings. The catalog must be in place before the application is built on that
 * folder. Commands go through the dispatcher, while the yardstick count uses the write connection
 * directly.
 */
#include "large_catalog_app.h"

#include <future>

#include "commands/app_state.h"
#include "large_catalog.h"

namespace grove {

LargeCatalogApp::LargeCatalogApp(const MountTable& mounts) {
  LargeCatalog::copy_to(DataPaths{folder_.path()}.catalog);
  // Without `setup_app`, which would set about scanning the made-up roots.
  application_.emplace(folder_.path(), events_, window_, mounts);
  state().catalog_write.lock()->execute("UPDATE volumes SET is_online = 1");
}

std::string LargeCatalogApp::call(const std::string& command, const std::string& args) {
  // Shared with the callback, so the promise lasts until both the waiting thread and the answering
  // one are done with it.
  const auto promise = std::make_shared<std::promise<Answer>>();
  application_->dispatch_command(command, args, [promise](Answer answer) { promise->set_value(std::move(answer)); });
  const Answer answer = promise->get_future().get();
  if (!answer.ok) throw Failure(answer.text);
  return answer.text;
}

std::vector<Milliseconds> LargeCatalogApp::answer_times(const std::vector<std::pair<std::string, std::string>>& calls) {
  std::vector<std::future<Milliseconds>> answers;
  // One start for all the calls, so each time includes waiting behind the others: answers arriving
  // after 5 and 8 ms count as 5 and 8, not 5 and 3.
  const auto start = std::chrono::steady_clock::now();
  for (const auto& [command, args] : calls) {
    const auto promise = std::make_shared<std::promise<Milliseconds>>();
    answers.push_back(promise->get_future());
    application_->dispatch_command(command, args, [promise, start, command](const Answer& answer) {
      if (!answer.ok) return promise->set_exception(std::make_exception_ptr(Failure(command + ": " + answer.text)));
      promise->set_value(std::chrono::steady_clock::now() - start);
    });
  }
  std::vector<Milliseconds> times;
  // Keeps the order of `calls`, whichever answers first; a failed call throws here, under its
  // command's name.
  for (auto& answer : answers) times.push_back(answer.get());
  return times;
}

// The result refers to this object and must not outlive it.
Timed LargeCatalogApp::count_assets() {
  // On the write connection, whose cache holds the whole index: a reader's small one would flatter every ratio.
  return {[&] {
    state().catalog_write.lock()->execute("SELECT COUNT(*) FROM assets WHERE is_missing = 0 AND is_archived = 0");
  }};
}

}  // namespace grove
