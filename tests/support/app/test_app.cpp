#include "support/app/test_app.h"

#include "commands/app_state.h"

namespace grove {

TestApp::TestApp() {
  restart();
}

Catalog& TestApp::catalog() {
  return state().catalog_write;
}

void TestApp::restart() {
  application_.emplace(data_folder(), events, window, mounts);
  application_->setup_app();
  // Quick commands keep their order, so the set-up is over once this has answered.
  call("get_settings");
}

std::future<Answer> TestApp::send(std::string_view command, std::string_view arguments_json) {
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

}  // namespace grove
