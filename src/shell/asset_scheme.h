#pragma once

#include <webkit2/webkit2.h>

#include <unordered_map>

#include "base/worker_pool.h"
#include "commands/asset_scope.h"
#include "platform/glib.h"

namespace grove {

/// Serves a regular file as `asset://localhost/<encoded path>` where the scope admits it, and refuses others with 403.
/// The disk is only ever touched on workers.
class AssetScheme {
 public:
  /// The scope must outlive it.
  AssetScheme(WebKitWebContext* context, AssetScope& scope);

 private:
  void begin(WebKitURISchemeRequest* request);

  /// WebKit's objects must stay on the main thread, so workers only know a request by its address.
  std::unordered_map<const void*, GObjectPtr<WebKitURISchemeRequest>> open_requests_;
  AssetScope& scope_;
  WorkerPool readers_;
};

}  // namespace grove
