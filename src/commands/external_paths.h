#pragma once

#include <string_view>

namespace grove {

/// Opens a folder, a medium or a harmless document in its default program. Refuses whatever that might run as code.
void open_external_path(std::string_view path);

/// Shows a file in the file manager.
void reveal_in_explorer(std::string_view path);

}  // namespace grove
