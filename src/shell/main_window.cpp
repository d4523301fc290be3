/*
 * Builds the top-level GTK window and carries requests from other threads to it. `open` and
 * `close` touch GTK directly, whereas theme and fullscreen changes are posted to the main loop.
 * The "destroy" handler clears `window_` and ends the loop, so fullscreen work looks at `window_`
 * only when it runs, and does nothing on null. Monitors are read from GDK into `monitors_`, which
 * callers copy without asking GDK.
 */
#include "shell/main_window.h"

#include "platform/glib.h"
#include "shell/app_context.h"
#include "shell/main_loop.h"

namespace grove {
namespace {

constexpr int kWidth = 1440;
constexpr int kHeight = 900;
constexpr int kMinimumWidth = 960;
constexpr int kMinimumHeight = 640;

// A failure is only logged: the window opens without the icon.
void load_window_icon() {
  try {
    const GObjectPtr<GdkPixbuf> icon(glib_call(gdk_pixbuf_new_from_resource, "/com/tolvek/framegrove/icon.png"));
    gtk_window_set_default_icon(icon.get());
  } catch (const Failure& failure) {
    log_warning(
        fmt::format("failed to load the default window icon from the application icon resource: {}", failure.what()));
  }
}

std::vector<Monitor> read_monitors(GdkDisplay* display) {
  std::vector<Monitor> monitors;
  for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, index);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // GDK gives the geometry in scaled units, so a monitor of 1920 × 1080 at scale 2 is reported
    // as 3840 × 2160 device pixels.
    const int scale = gdk_monitor_get_scale_factor(monitor);
    monitors.push_back({.width = static_cast<std::uint32_t>(area.width * scale),
                        .height = static_cast<std::uint32_t>(area.height * scale),
                        .is_primary = gdk_monitor_is_primary(monitor) != FALSE});
  }
  return monitors;
}

}  // namespace

void MainWindow::open(GtkWidget* content) {
  load_window_icon();
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, kProductName);
  gtk_window_set_default_size(window_, kWidth, kHeight);
  // The minimum is asked for by the content, and GTK keeps the window from shrinking below what
  // its child needs.
  gtk_widget_set_size_request(content, kMinimumWidth, kMinimumHeight);
  gtk_container_add(GTK_CONTAINER(window_), content);

  connect_signal<void>(window_, "destroy", [this] {
    window_ = nullptr;
    gtk_main_quit();
  });
  // Needs `window_`, from which it takes the screen, and fills the list before the window shows.
  follow_monitors();
  gtk_widget_show_all(GTK_WIDGET(window_));
  gtk_widget_grab_focus(content);
}

void MainWindow::close() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

void MainWindow::set_theme(WindowTheme theme) {
  // The setting belongs to GTK's default settings and not to the window, so `window_` plays no
  // part here.
  post_to_main_loop([is_dark = gboolean(theme == WindowTheme::dark)] {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", is_dark, nullptr);
  });
}

void MainWindow::enter_fullscreen(std::optional<std::size_t> monitor) {
  post_to_main_loop([this, monitor] {
    if (!window_) return;
    // No index, or one past the end, fills the monitor that the window is on: with two monitors, 2
    // does so, while 0 and 1 choose one.
    if (!monitor || *monitor >= monitors().size()) return gtk_window_fullscreen(window_);
    // A window that fills one monitor is not moved to another.
    gtk_window_unfullscreen(window_);
    gtk_window_fullscreen_on_monitor(window_, gtk_window_get_screen(window_), static_cast<int>(*monitor));
  });
}

void MainWindow::leave_fullscreen() {
  post_to_main_loop([this] {
    if (window_) gtk_window_unfullscreen(window_);
  });
}

void MainWindow::follow_monitors() {
  GdkScreen* screen = gtk_window_get_screen(window_);
  // The right side of an assignment is evaluated first, so GDK is asked before the lock is taken.
  const auto refresh = [this, screen] { *monitors_.lock() = read_monitors(gdk_screen_get_display(screen)); };
  refresh();
  connect_signal<void>(screen, "monitors-changed", refresh);
}

}  // namespace grove
