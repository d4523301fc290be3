/*
 * Turns bytes and streams into answers to requests for custom schemes. A handler given to
 * `register_scheme` can read the path with `requested_path`, make a `SchemeResponse` and pass it
 * to `finish_request`, which adds the headers. WebKit may read the body after that call has
 * returned, so the stream must keep alive whatever it reads from.
 */
#include "shell/uri_scheme.h"

#include "shell/app_context.h"

namespace grove {
namespace {

std::string content_type_of(const std::string& file_name) {
  // The page's own types do not depend on the desktop's database: a module with another type does not run.
  if (file_name.ends_with(".html")) return "text/html";
  if (file_name.ends_with(".js")) return "text/javascript";
  if (file_name.ends_with(".css")) return "text/css";
  // Guesses from the name alone, with no content to look at. The endings above are case-sensitive,
  // so `A.HTML` comes here as well.
  return GTextPtr(g_content_type_guess(file_name.c_str(), nullptr, 0, nullptr)).get();
}

}  // namespace

SchemeResponse SchemeResponse::of_bytes(std::string bytes, const std::string& file_name) {
  // Moved to the heap before `data()` is taken, because a short string keeps its characters inside
  // the object and their address would change with a move. The contents of a long one are not
  // copied.
  std::string* kept = std::make_unique<std::string>(std::move(bytes)).release();
  const auto destroy = [](gpointer data) { std::default_delete<std::string>()(static_cast<std::string*>(data)); };
  const Owned<GBytes, g_bytes_unref> shared(g_bytes_new_with_free_func(kept->data(), kept->size(), destroy, kept));
  // The stream holds its own reference to the bytes, so they outlive `shared`; the last reference
  // to go deletes the string.
  return of_stream(GObjectPtr<GInputStream>(g_memory_input_stream_new_from_bytes(shared.get())), std::ssize(*kept),
                   file_name);
}

SchemeResponse SchemeResponse::of_stream(GObjectPtr<GInputStream> body, std::int64_t size,
                                         const std::string& file_name) {
  return {.body = std::move(body), .size = size, .content_type = content_type_of(file_name)};
}

SchemeResponse SchemeResponse::not_found() {
  // `size` stays 0, which matches the empty stream.
  return {.status = SOUP_STATUS_NOT_FOUND,
          .body = GObjectPtr<GInputStream>(g_memory_input_stream_new()),
          .content_type = "text/plain"};
}

SchemeResponse SchemeResponse::forbidden() {
  SchemeResponse response = not_found();
  response.status = SOUP_STATUS_FORBIDDEN;
  return response;
}

void register_scheme(WebKitWebContext* context, const char* scheme,
                     std::function<void(WebKitURISchemeRequest*)> handler) {
  using Handler = decltype(handler);
  // The context owns the handler from here on and frees it with the last function, so whatever the
  // handler captures must live as long as the context uses it.
  webkit_web_context_register_uri_scheme(
      context, scheme, [](WebKitURISchemeRequest* request, gpointer data) { (*static_cast<Handler*>(data))(request); },
      std::make_unique<Handler>(std::move(handler)).release(),
      [](gpointer data) { std::default_delete<Handler>()(static_cast<Handler*>(data)); });

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  // Lets other origins fetch from the scheme under the rules of CORS; the header that admits the
  // page is added in `finish_request`.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

std::string requested_path(WebKitURISchemeRequest* request) {
  // `/a%20b.js` gives `a b.js`. GLib returns null for an invalid escape, which ends as an empty
  // path, like a path without a leading slash.
  const GTextPtr path(g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr));
  return path && *path == '/' ? path.get() + 1 : "";
}

void finish_request(WebKitURISchemeRequest* request, const SchemeResponse& response) {
  // Built at the first request and kept for all later ones.
  static const std::string policy = content_security_policy();
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  // The page's origin differs from that of another scheme, so without this header its fetches from
  // there would be blocked.
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kPageOrigin);

  const GObjectPtr<WebKitURISchemeResponse> answer(webkit_uri_scheme_response_new(response.body.get(), response.size));
  webkit_uri_scheme_response_set_status(answer.get(), response.status, nullptr);
  webkit_uri_scheme_response_set_content_type(answer.get(), response.content_type.c_str());
  // Takes ownership of `headers`, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

}  // namespace grove
