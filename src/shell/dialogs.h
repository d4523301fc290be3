#pragma once

#include <webkit2/webkit2.h>

#include "base/json.h"

// Modal dialogs over the window. Main thread only; the main loop goes on while one is open.

namespace grove {

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};
JSON_RECORD(DialogFilter, name, extensions);

struct DialogOptions {
  std::string title;
  std::vector<DialogFilter> filters;
  /// A file name, or a whole path, to suggest for saving.
  std::string defaultPath;
  bool directory = false;
  bool multiple = false;
};
JSON_RECORD(DialogOptions, (title, .defaulted = true), (filters, .defaulted = true), (defaultPath, .defaulted = true),
            (directory, .defaulted = true), (multiple, .defaulted = true));

/// Waits for the user to choose existing files or folders. Empty when cancelled.
std::vector<std::string> choose_to_open(GtkWindow* parent, const DialogOptions& options);

/// Waits for the user to name a file. The name has an extension of one of the filters, and the user has agreed to
/// replace the file that it names, if there is one.
std::optional<std::string> choose_to_save(GtkWindow* parent, const DialogOptions& options);

/// Shows the page's `alert` or `confirm` as the program's own box. False for other kinds, which are left to WebKit.
bool show_script_dialog(GtkWindow* parent, WebKitScriptDialog* dialog);

}  // namespace grove
