#pragma once

#include <optional>
#include <string>

#include "platform/paths.h"

namespace grove {

/// Sets what the whole process relies on, and starts the guardian of its children. Call it first in `main`, while there
/// is only one thread.
void prepare_process();

std::optional<std::string> environment_variable(const char* name);

/// The folder of the running executable; `resources` lies in it.
std::optional<Path> executable_folder();

/// `$XDG_DATA_HOME`, else `~/.local/share`. None for a user without a home.
std::optional<Path> user_data_folder();

/// `$XDG_CACHE_HOME`, else `~/.cache`. None for a user without a home.
std::optional<Path> user_cache_folder();

}  // namespace grove
