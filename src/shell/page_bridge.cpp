/*
 * Receives the page's messages on the "ipc" handler, runs each as a command and settles the reply
 * that belongs to it. `begin_call` keeps the reply under a new id and hands the command to the
 * shell or to the application; `finish_call` takes the entry out and answers. Both run on the main
 * thread, so `open_calls_` has no lock: the application's callback carries just the id and posts
 * the rest. `deliver` posts events to the same queue, as script for the page.
 */
#include "shell/page_bridge.h"

#include "base/text.h"
#include "shell/main_loop.h"
#include "shell/shell_commands.h"
#include "shell/web_view.h"

namespace grove {
namespace {

// A message that is no object and a property that is no string both give an empty text.
std::string text_property(JSCValue* message, const char* name) {
  if (!jsc_value_is_object(message)) return {};
  const GObjectPtr<JSCValue> value(jsc_value_object_get_property(message, name));
  return jsc_value_is_string(value.get()) ? GTextPtr(jsc_value_to_string(value.get())).get() : "";
}

}  // namespace

void PageBridge::attach(WebKitWebView* view, Application& application, AssetScope& assets) {
  view_ = view;
  application_ = &application;
  assets_ = &assets;

  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  // Connected before the handler is registered, so that no message arrives unheard. Returning true
  // tells WebKit that the reply will be given, even if later.
  connect_signal<gboolean, JSCValue*, WebKitScriptMessageReply*>(
      content, "script-message-with-reply-received::ipc", [this](JSCValue* message, WebKitScriptMessageReply* reply) {
        begin_call(message, reply);
        return true;
      });
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "ipc", nullptr);
  install_link_opener(content);
}

void PageBridge::begin_call(JSCValue* message, WebKitScriptMessageReply* reply) {
  const CallId id = ++last_call_;
  OpenCall& call = open_calls_[id];
  // The reference keeps the reply alive after the signal returns, until `finish_call` drops it.
  call.reply.reset(webkit_script_message_reply_ref(reply));
  call.context = retain(jsc_value_get_context(message));

  std::string name = text_property(message, "command");
  std::string arguments = text_property(message, "args");
  if (is_shell_command(name)) {
    // Not from within WebKit's signal, where a dialog's nested main loop would hold up its other messages.
    post_to_main_loop(
        [this, id, name, arguments] { finish_call(id, run_shell_command(view_, *assets_, name, arguments)); });
    return;
  }
  application_->dispatch_command(std::move(name), std::move(arguments), [this, id](Answer answer) {
    post_to_main_loop([this, id, answer = std::move(answer)] { finish_call(id, answer); });
  });
}

void PageBridge::finish_call(CallId id, const Answer& answer) {
  // An id can be finished once: the entry leaves the map here, and its references go at the end of
  // this call.
  const OpenCall call = std::move(open_calls_.extract(id).mapped());
  if (answer.ok) {
    const GObjectPtr<JSCValue> json(jsc_value_new_string(call.context.get(), answer.text.c_str()));
    webkit_script_message_reply_return_value(call.reply.get(), json.get());
  } else {
    webkit_script_message_reply_return_error_message(call.reply.get(), to_valid_utf8(answer.text).c_str());
  }
}

void PageBridge::deliver(std::string_view name, std::string payload_json) {
  // The payload goes in unquoted, since JSON is also a JavaScript expression: `ready` with
  // `{"n":1}` becomes `new CustomEvent('backend:ready', {detail: {"n":1}})`.
  std::string script =
      fmt::format("void dispatchEvent(new CustomEvent('backend:{}', {{detail: {}}}))", name, payload_json);
  post_to_main_loop([this, script = std::move(script)] {
    if (!window_of(view_)) return;
    webkit_web_view_evaluate_javascript(view_, script.data(), std::ssize(script), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  });
}

}  // namespace grove
