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

void load_window_icon() {
  try {
    const GObjectPtr<GdkPixbuf> icon(glib_call(gdk_pixbuf_new_from_resource, "/com/tolvek/framegrove/icon.png"));
    gtk_window_set_default_icon(icon.get());
  } catch (const Failure& failure) {
    log_warning(
        fmt::format("failed to load the default window icon from the application icon resource: {}", failure.what()));
  }
}

}  // namespace

void MainWindow::open(GtkWidget* content) {
  load_window_icon();
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, kProductName);
  gtk_window_set_default_size(window_, kWidth, kHeight);
  gtk_widget_set_size_request(content, kMinimumWidth, kMinimumHeight);
  gtk_container_add(GTK_CONTAINER(window_), content);

  connect_signal<void>(window_, "destroy", [this] {
    window_ = nullptr;
    gtk_main_quit();
  });
  gtk_widget_show_all(GTK_WIDGET(window_));
  gtk_widget_grab_focus(content);
}

void MainWindow::close() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

void MainWindow::set_theme(WindowTheme theme) {
  post_to_main_loop([is_dark = gboolean(theme == WindowTheme::dark)] {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", is_dark, nullptr);
  });
}

}  // namespace grove
