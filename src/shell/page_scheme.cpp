/*
 * Answers `app:` requests from files embedded in the program.
 */
#include "shell/page_scheme.h"

#include "shell/app_context.h"
#include "shell/uri_scheme.h"

namespace grove {
namespace {

SchemeResponse page_file(const std::string& path) {
  if (auto bytes = embedded_file("page/" + path)) return SchemeResponse::of_bytes(std::move(*bytes), path);
  // The type follows the name given here and not the requested path, so an unknown path such as
  // `albums/7` still arrives as HTML.
  return SchemeResponse::of_bytes(embedded_file("page/index.html").value(), "index.html");
}

}  // namespace

void serve_page(WebKitWebContext* context) {
  register_scheme(context, "app",
                  [](WebKitURISchemeRequest* request) { finish_request(request, page_file(requested_path(request))); });
}

}  // namespace grove
