#include "large_catalog_app.h"

#include <future>

#include "commands/app_state.h"
#include "large_catalog.h"

namespace grove {

LargeCatalogApp::LargeCatalogApp() {
  LargeCatalog::copy_to(DataPaths{folder_.path()}.catalog);
  // Without `setup_app`, which would set about scanning the made-up roots.
  application_.emplace(folder_.path(), events_, window_);
  state().catalog_write.lock()->execute("UPDATE volumes SET is_online = 1");
}

std::string LargeCatalogApp::call(const std::string& command, const std::string& args) {
  const auto promise = std::make_shared<std::promise<Answer>>();
  application_->dispatch_command(command, args, [promise](Answer answer) { promise->set_value(std::move(answer)); });
  const Answer answer = promise->get_future().get();
  if (!answer.ok) throw Failure(answer.text);
  return answer.text;
}

Timed LargeCatalogApp::count_assets() {
  // On the write connection, whose cache holds the whole index: a reader's small one would flatter every ratio.
  return {[&] {
    state().catalog_write.lock()->execute("SELECT COUNT(*) FROM assets WHERE is_missing = 0 AND is_archived = 0");
  }};
}

}  // namespace grove
