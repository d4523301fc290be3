#pragma once

#include <string>

#include "platform/paths.h"

// Hands things to the user's other programs, which then live on by themselves. Any thread; these calls may wait for the
// session bus, and fail with the desktop's own text.

namespace grove {

/// Opens an address in the program registered for its scheme.
void open_uri(const std::string& uri);

/// Opens a file in its default program, or a folder in the file manager.
void open_path(const Path& path);

/// Shows the item selected in the file manager. With one that cannot select, opens the item's folder.
void reveal_path(const Path& path);

}  // namespace grove
