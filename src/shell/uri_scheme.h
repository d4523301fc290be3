#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/glib.h"

// What the `app:` and `asset:` schemes share. Main thread only, but for making a `SchemeResponse`.

namespace grove {

struct SchemeResponse {
  /// A response with these bytes, of the type that `file_name` suggests.
  static SchemeResponse of_bytes(std::string bytes, const std::string& file_name);
  static SchemeResponse of_stream(GObjectPtr<GInputStream> body, std::int64_t size, const std::string& file_name);
  static SchemeResponse not_found();
  static SchemeResponse forbidden();

  unsigned status = 200;
  GObjectPtr<GInputStream> body;
  std::int64_t size = 0;
  std::string content_type;
};

/// Registers a scheme that the page may treat as secure and fetch from.
void register_scheme(WebKitWebContext* context, const char* scheme,
                     std::function<void(WebKitURISchemeRequest*)> handler);

/// The request's path, decoded, without its first slash and its query.
std::string requested_path(WebKitURISchemeRequest* request);

/// Answers the request, under the page's content-security policy.
void finish_request(WebKitURISchemeRequest* request, const SchemeResponse& response);

}  // namespace grove
