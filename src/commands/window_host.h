#pragma once

#include <string_view>

namespace grove {

enum class WindowTheme { light, dark };

/// What commands ask of the window. Any thread but the window's own.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual void set_theme(WindowTheme theme) = 0;
};

/// Gives the window's frame and dialogs the look that the setting names.
inline void apply_theme(WindowHost& window, std::string_view theme) {
  window.set_theme(theme == "dark" ? WindowTheme::dark : WindowTheme::light);
}

}  // namespace grove
