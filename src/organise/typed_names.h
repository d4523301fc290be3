#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the user types may be bound for an exFAT drive or a share, so it keeps to the rules of Windows.

namespace grove {

/// Whether a file or folder can have this name on every volume.
bool is_portable_name(std::string_view name);

/// The levels of a relative folder, which "/" or "\" separate. Fails for one that leads out of its root.
std::vector<std::string> split_typed_folder(std::string_view rel_dir);

[[noreturn]] void fail_path_traversal();

}  // namespace grove
