#pragma once

#include <webkit2/webkit2.h>

#include <unordered_map>

#include "base/events.h"
#include "commands/asset_scope.h"
#include "lib/application.h"
#include "platform/glib.h"

namespace grove {

/// Carries calls from the page to the back end, and answers and events back in the order in which they arise. The other
/// side is `frontend/src/client/bridge.ts`.
class PageBridge : public EventSink {
 public:
  /// Call on the main thread, before its loop runs. All three must live until that has ended. The files that the user
  /// chooses in the page's dialogs join the scope.
  void attach(WebKitWebView* view, Application& application, AssetScope& assets);

 private:
  using CallId = std::uint64_t;

  /// WebKit's objects must stay on the main thread, so workers only know a call by its id.
  struct OpenCall {
    Owned<WebKitScriptMessageReply, webkit_script_message_reply_unref> reply;
    GObjectPtr<JSCContext> context;
  };

  void begin_call(JSCValue* message, WebKitScriptMessageReply* reply);
  void finish_call(CallId id, const Answer& answer);
  void deliver(std::string_view name, std::string payload_json) override;

  WebKitWebView* view_ = nullptr;
  Application* application_ = nullptr;
  AssetScope* assets_ = nullptr;
  std::unordered_map<CallId, OpenCall> open_calls_;
  CallId last_call_ = 0;
};

}  // namespace grove
