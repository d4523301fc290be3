#include "shell/web_view.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "shell/app_context.h"
#include "shell/dialogs.h"
#include "shell/main_loop.h"

namespace grove {
namespace {

/// The user's languages as tags. There must be a real one: under "C", the page's `Intl` throws.
void set_preferred_languages(WebKitWebContext* context) {
  std::vector<std::string> tags;
  for (const char* const* name = g_get_language_names(); *name; ++name) {
    const std::string_view locale = *name;
    if (locale != "C" && locale != "POSIX" && locale.find_first_of(".@") == std::string_view::npos)
      tags.push_back(replace_all(locale, "_", "-"));
  }
  tags.emplace_back("en-US");

  std::vector<const char*> list;
  for (const std::string& tag : tags) list.push_back(tag.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}

/// A GPU that this user may open. Without one, or without the group that may, WebKit draws through GL on the CPU.
bool has_usable_render_node() {
  const Path folder = "/dev/dri";
  const auto names = ignoring_failure([&] { return list_folder(folder); });
  return names && std::ranges::any_of(*names, [&](const std::string& name) {
           return name.starts_with("renderD") && ::access((folder / name).c_str(), R_OK | W_OK) == 0;
         });
}

GObjectPtr<WebKitWebContext> create_context(const Path& storage_folder) {
  // WebKit writes its files as the umask allows, and the page's storage names roots and albums.
  ignoring_failure([&] { create_folders(storage_folder, Readers::owner); });
  const GObjectPtr<WebKitWebsiteDataManager> storage(
      webkit_website_data_manager_new("base-data-directory", storage_folder.c_str(), "base-cache-directory",
                                      (storage_folder / "cache").c_str(), nullptr));
  // The media server is on loopback, and its address holds the session's token: no proxy may see it.
  webkit_website_data_manager_set_network_proxy_settings(storage.get(), WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);

  // The page's process frees what it can from 420 MB on and all that it can from 510 MB on, looking every second, and
  // is never ended for its memory. Through a scroll of a million and back it peaked at 616 and 618 MB with WebKit's
  // own settings (a limit of 3 GB, looked at every 30 s), and at 560 MB with these, in the same period.
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, 600);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, 0.7);
  webkit_memory_pressure_settings_set_strict_threshold(pressure, 0.85);
  webkit_memory_pressure_settings_set_poll_interval(pressure, 1.0);
  GObjectPtr<WebKitWebContext> context(WEBKIT_WEB_CONTEXT(g_object_new(
      WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", storage.get(), "memory-pressure-settings", pressure, nullptr)));
  webkit_memory_pressure_settings_free(pressure);
  set_preferred_languages(context.get());
  return context;
}

void allow_automation(WebKitWebView* view) {
  WebKitWebContext* context = webkit_web_view_get_context(view);
  webkit_web_context_set_automation_allowed(context, true);
  connect_signal<void, WebKitAutomationSession*>(
      context, "automation-started", [view](WebKitAutomationSession* session) {
        const Owned<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
        webkit_application_info_set_name(info.get(), "framegrove");
        webkit_application_info_set_version(info.get(), 0, 1, 0);
        webkit_automation_session_set_application_info(session, info.get());
        connect_signal<WebKitWebView*>(session, "create-web-view", [view] { return view; });
      });
}

/// Refuses new windows and every navigation away from the page, which is also what a dropped file would start.
bool decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string_view uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri.starts_with(kPageUri)) return false;
  webkit_policy_decision_ignore(decision);
  return true;
}

/// The line in the log that says why the page's process ended. Window tests look for its beginning.
std::string_view termination_message(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "The page's process has ended unexpectedly: it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "The page's process has ended unexpectedly: it ran out of memory";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      break;
  }
  return "The page's process has ended unexpectedly";
}

/// The page runs in a process of its own, which a video decoder or a graphics driver can take down. The back end and
/// its jobs are unharmed by that, and a new page picks them up. One that dies again at once is not tried for ever.
void reload_after_crashes(WebKitWebView* view) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::seconds kShortestLife{5};
  connect_signal<void, WebKitWebProcessTerminationReason>(
      view, "web-process-terminated",
      [=, last = std::optional<Clock::time_point>()](WebKitWebProcessTerminationReason reason) mutable {
        log_warning(termination_message(reason));
        if (!last || Clock::now() - *last > kShortestLife) webkit_web_view_load_uri(view, kPageUri);
        last = Clock::now();
      });
}

}  // namespace

void paint_on_cpu_without_gpu() {
  if (!has_usable_render_node()) ::setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
}

GObjectPtr<WebKitWebView> create_web_view(const Path& storage_folder, bool automation) {
  const auto context = create_context(storage_folder);
  const GObjectPtr<WebKitWebsitePolicies> policies(
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  GObjectPtr<WebKitWebView> owned(WEBKIT_WEB_VIEW(
      g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "website-policies",
                                     policies.get(), "is-controlled-by-automation", gboolean(automation), nullptr))));

  WebKitWebView* view = owned.get();
  if (!has_usable_render_node()) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    // A canvas drawn through GL emulated on the CPU is read back for the CPU's painting every frame, and its first draw
    // waits for the emulation to compile its programs: the map's first frame took 420 ms on a new machine.
    webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
    // Composited layers painted on the CPU are copied into the textures of that emulation, which keeps a thread for
    // each core: through a scroll of a million assets and back the page's process peaked at 739 MB with them and at
    // 514–583 MB without, and the worst frame of a drag of the scroll bar took 49 ms instead of 111.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  if (automation) allow_automation(view);
  reload_after_crashes(view);
  connect_signal<gboolean, WebKitPolicyDecision*, WebKitPolicyDecisionType>(view, "decide-policy", decide_policy);
  connect_signal<gboolean, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*>(view, "context-menu",
                                                                                [](auto...) { return true; });
  connect_signal<gboolean, WebKitScriptDialog*>(view, "script-dialog", [view](WebKitScriptDialog* dialog) {
    return show_script_dialog(window_of(view), dialog);
  });
  connect_signal<void>(view, "close", [view] {
    if (GtkWindow* window = window_of(view)) gtk_window_close(window);
  });
  return owned;
}

GtkWindow* window_of(WebKitWebView* view) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace grove
