#pragma once

namespace grove {

struct ShellOptions {
  /// Lets WebKitWebDriver drive the page.
  bool automation = false;
};

/// Starts the back end, opens the window, and returns once it is closed and everything has stopped. Main thread only.
void run(const ShellOptions& options);

}  // namespace grove
