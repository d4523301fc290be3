#include "platform/desktop.h"

#include <gio/gio.h>

#include "platform/glib.h"

namespace grove {
namespace {

constexpr int kFileManagerTimeoutMs = 5000;

std::string file_uri(const Path& path) {
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  return GTextPtr(g_file_get_uri(file.get())).get();
}

void select_in_file_manager(const Path& path) {
  const GObjectPtr<GDBusConnection> bus(glib_call(g_bus_get_sync, G_BUS_TYPE_SESSION, nullptr));
  const std::string uri = file_uri(path);
  const char* const uris[] = {uri.c_str(), nullptr};
  const Owned<GVariant, g_variant_unref> reply(
      glib_call(g_dbus_connection_call_sync, bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
                G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr));
}

}  // namespace

void open_uri(const std::string& uri) {
  glib_call(g_app_info_launch_default_for_uri, uri.c_str(), nullptr);
}

void open_path(const Path& path) {
  open_uri(file_uri(path));
}

void reveal_path(const Path& path) {
  if (!ignoring_failure([&] { select_in_file_manager(path); })) open_path(normalize_path(path).parent_path());
}

}  // namespace grove
