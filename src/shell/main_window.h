#pragma once

#include <gtk/gtk.h>

#include "commands/window_host.h"

namespace grove {

/// The program's one window. It exists before it is opened, because the back end starts first.
class MainWindow : public WindowHost {
 public:
  /// Shows the window around `content`. Closing it ends the main loop. Main thread only, like `close`.
  void open(GtkWidget* content);
  void close();

  void set_theme(WindowTheme theme) override;

 private:
  /// Null before it is opened and after it is closed.
  GtkWindow* window_ = nullptr;
};

}  // namespace grove
