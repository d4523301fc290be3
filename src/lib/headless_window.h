#pragma once

#include <atomic>

#include "base/failure.h"
#include "base/guarded.h"
#include "commands/window_host.h"

namespace grove {

/// The window of an application that runs without a display. It only remembers what it was told.
class HeadlessWindow : public WindowHost {
 public:
  void set_theme(WindowTheme theme) override { theme_ = theme; }
  WindowTheme theme() const { return theme_; }

  /// None, unless a test plugs some in.
  Guarded<std::vector<Monitor>> connected_monitors;
  std::vector<Monitor> monitors() const override { return connected_monitors.copy(); }

  void enter_fullscreen(std::optional<std::size_t>) override { fail("no window"); }
  void leave_fullscreen() override {}

 private:
  std::atomic<WindowTheme> theme_ = WindowTheme::light;
};

}  // namespace grove
