/*
 * Assembles the program, runs the GTK loop and takes everything down again. The window and the
 * bridge come first because the application is built with both. Locals are destroyed in reverse,
 * so the order of declaration in `run` decides what outlives what.
 */
#include "shell/shell.h"

#include <glib-unix.h>

#include "base/scope_exit.h"
#include "commands/app_state.h"
#include "lib/application.h"
#include "lib/data_folder.h"
#include "shell/app_context.h"
#include "shell/asset_scheme.h"
#include "shell/main_window.h"
#include "shell/page_bridge.h"
#include "shell/page_scheme.h"
#include "shell/web_view.h"

namespace grove {
namespace {

void start_gtk() {
  g_set_prgname(kBundleIdentifier);
  g_set_application_name(kProductName);
  if (!gtk_init_check(nullptr, nullptr)) fail("Fehler beim Starten von {}: cannot open display", kProductName);
}

/// Our children have process groups of their own, so dying of a signal would leave them running.
void close_on_signals(MainWindow& window) {
  // GLib calls this from the main loop and not from within the signal's handler, so it may destroy
  // widgets.
  const auto close = [](gpointer data) -> gboolean {
    static_cast<MainWindow*>(data)->close();
    return G_SOURCE_REMOVE;
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) g_unix_signal_add(signal, close, &window);
}

}  // namespace

void run(const ShellOptions& options) {
  // Sets an environment variable, so it must precede the WebKit processes that inherit it.
  paint_on_cpu_without_gpu();
  MainWindow window;
  PageBridge bridge;
  const Path data_folder = resolve_data_folder();
  Application application(data_folder, bridge, window);
  // Runs on every way out, also when GTK fails to start: after the view and the scope are gone,
  // but before the application's destructor.
  const ScopeExit close([&] { application.begin_closing(); });

  start_gtk();
  const GObjectPtr<WebKitWebView> view = create_web_view(data_folder / "webview", options.automation);
  serve_page(webkit_web_view_get_context(view.get()));
  AppState& state = application.state();
  AssetScope scope(state.catalog_read, state.paths.data_dir, state.paths.cache);
  const AssetScheme assets(webkit_web_view_get_context(view.get()), scope);
  // Attached before the page loads, so that its first script already finds the "ipc" handler.
  bridge.attach(view.get(), application, scope);
  webkit_web_view_load_uri(view.get(), kPageUri);

  window.open(GTK_WIDGET(view.get()));
  close_on_signals(window);
  application.setup_app();
  gtk_main();
}

}  // namespace grove
