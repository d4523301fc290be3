/*
 * Hands paths, URIs and programs to the desktop through GIO, and asks which programs are
 * registered for mail. Paths become file URIs first, both for the file manager's D-Bus call and
 * for the default program. The calls block their thread: revealing a path waits for the file
 * manager's reply, and launching a program waits up to the patience given.
 */
#include "platform/desktop.h"

#include <gio/gio.h>

#include <thread>

#include "platform/glib.h"

namespace grove {
namespace {

constexpr int kFileManagerTimeoutMs = 5000;
constexpr std::chrono::milliseconds kLaunchPollStep{20};
constexpr const char* kMailMessageType = "message/rfc822";

std::string file_uri(const Path& path) {
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  return GTextPtr(g_file_get_uri(file.get())).get();
}

void select_in_file_manager(const Path& path) {
  const GObjectPtr<GDBusConnection> bus(glib_call(g_bus_get_sync, G_BUS_TYPE_SESSION, nullptr));
  const std::string uri = file_uri(path);
  const char* const uris[] = {uri.c_str(), nullptr};
  // The reply is dropped, as only an error matters here. The variant with the arguments starts out
  // floating, so the call takes it over and it needs no owner.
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
  // When no file manager answers the bus call in time, the containing folder is opened with
  // nothing selected.
  if (!ignoring_failure([&] { select_in_file_manager(path); })) open_path(normalize_path(path).parent_path());
}

std::optional<bool> launch_program(const Command& command, std::chrono::milliseconds patience) {
  std::vector<const char*> words{command.program.c_str()};
  for (const std::string& argument : command.arguments) words.push_back(argument.c_str());
  words.push_back(nullptr);
  // GLib reaps it whenever it ends.
  const GObjectPtr<GSubprocess> program(glib_call(g_subprocess_newv, words.data(), G_SUBPROCESS_FLAGS_STDOUT_SILENCE));

  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    // The identifier becomes null once the program has ended, and only then may its success be
    // asked. With a patience of 50 ms the looks come at about 0, 20 and 40 ms; a program still
    // running after that gives no answer and runs on.
    if (!g_subprocess_get_identifier(program.get())) return g_subprocess_get_successful(program.get()) != 0;
    std::this_thread::sleep_for(kLaunchPollStep);
  }
  return std::nullopt;
}

std::optional<std::string> default_mail_command_line() {
  const GObjectPtr<GAppInfo> program(g_app_info_get_default_for_uri_scheme("mailto"));
  const char* command_line = program ? g_app_info_get_commandline(program.get()) : nullptr;
  if (!command_line) return std::nullopt;
  return command_line;
}

bool can_open_mail_messages() {
  const GObjectPtr<GAppInfo> program(g_app_info_get_default_for_type(kMailMessageType, FALSE));
  if (!program) return false;
  // To the desktop a message is a kind of text, so the editor steps in where nothing else is registered.
  const GObjectPtr<GAppInfo> editor(g_app_info_get_default_for_type("text/plain", FALSE));
  if (!editor || !g_app_info_equal(program.get(), editor.get())) return true;
  // One program is the default for both types, so its own list decides: an editor that names only
  // text/plain does not count, a mail program that names message/rfc822 does.
  const char** types = g_app_info_get_supported_types(program.get());
  return types && g_strv_contains(types, kMailMessageType);
}

}  // namespace grove
