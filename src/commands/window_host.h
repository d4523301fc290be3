#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace grove {

enum class WindowTheme { light, dark };

struct Monitor {
  /// In physical pixels.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// Some desktops call none primary.
  bool is_primary = false;
};

/// What commands ask of the window. Any thread but the window's own.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual void set_theme(WindowTheme theme) = 0;

  virtual std::vector<Monitor> monitors() const = 0;

  /// Fills the monitor with that index in `monitors`; without such a one, the monitor that the window is on.
  virtual void enter_fullscreen(std::optional<std::size_t> monitor) = 0;
  virtual void leave_fullscreen() = 0;
};

/// Gives the window's frame and dialogs the look that the setting names.
inline void apply_theme(WindowHost& window, std::string_view theme) {
  window.set_theme(theme == "dark" ? WindowTheme::dark : WindowTheme::light);
}

}  // namespace grove
