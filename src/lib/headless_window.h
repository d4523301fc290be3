#pragma once

#include <atomic>

#include "commands/window_host.h"

namespace grove {

/// The window of an application that runs without a display. It only remembers what it was told.
class HeadlessWindow : public WindowHost {
 public:
  void set_theme(WindowTheme theme) override { theme_ = theme; }
  WindowTheme theme() const { return theme_; }

 private:
  std::atomic<WindowTheme> theme_ = WindowTheme::light;
};

}  // namespace grove
