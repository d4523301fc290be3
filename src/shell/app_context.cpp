/*
 * Looks up files among the resources registered with GLib and builds the page's security policy,
 * which takes its script digests from one of them.
 */
#include "shell/app_context.h"

#include <gio/gio.h>

#include "platform/glib.h"

namespace grove {

std::optional<std::string> embedded_file(std::string_view name) {
  const std::string path = fmt::format("/com/tolvek/framegrove/{}", name);
  const Owned<GBytes, g_bytes_unref> bytes(
      g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  if (!bytes) return std::nullopt;
  // The size comes from GBytes, since the data may hold zero bytes.
  return std::string(static_cast<const char*>(g_bytes_get_data(bytes.get(), nullptr)), g_bytes_get_size(bytes.get()));
}

// Throws when `script-digests` is not embedded, rather than answering a policy without them.
std::string content_security_policy() {
  // Music is fetched from `asset:` into a blob, because WebKit does not play it from there.
  return "default-src 'self'; "
         "img-src 'self' asset: http://127.0.0.1:* blob: data:; "
         "media-src 'self' asset: http://127.0.0.1:* blob: data:; "
         "connect-src 'self' asset: http://127.0.0.1:*; "
         "style-src 'self' 'unsafe-inline'; "
         "script-src 'self' " +
         embedded_file("script-digests").value();
}

}  // namespace grove
