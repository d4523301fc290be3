#pragma once

#include <webkit2/webkit2.h>

#include <unordered_map>

#include "base/worker_pool.h"
#include "platform/glib.h"

namespace grove {

/// Serves any regular file as `asset://localhost/<encoded path>`. The disk is only ever touched on workers.
class AssetScheme {
 public:
  explicit AssetScheme(WebKitWebContext* context);

 private:
  void begin(WebKitURISchemeRequest* request);

  /// WebKit's objects must stay on the main thread, so workers only know a request by its address.
  std::unordered_map<const void*, GObjectPtr<WebKitURISchemeRequest>> open_requests_;
  WorkerPool readers_;
};

}  // namespace grove
