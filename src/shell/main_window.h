#pragma once

#include <gtk/gtk.h>

#include "base/guarded.h"
#include "commands/window_host.h"

namespace grove {

/// The program's one window. It exists before it is opened, because the back end starts first.
class MainWindow : public WindowHost {
 public:
  /// Shows the window around `content`. Closing it ends the main loop. Main thread only, like `close`.
  void open(GtkWidget* content);
  void close();

  void set_theme(WindowTheme theme) override;
  std::vector<Monitor> monitors() const override { return monitors_.copy(); }
  void enter_fullscreen(std::optional<std::size_t> monitor) override;
  void leave_fullscreen() override;

 private:
  void follow_monitors();

  /// Null before it is opened and after it is closed.
  GtkWindow* window_ = nullptr;
  /// A copy, so that no command has to wait for a main loop that may have ended.
  Guarded<std::vector<Monitor>> monitors_;
};

}  // namespace grove
