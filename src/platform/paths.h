#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

/// Names are bytes and case matters.
using Path = std::filesystem::path;

/// `base` joined with a path from the catalog. An empty path or "." stands for `base` itself.
Path join_rel_path(const Path& base, std::string_view rel_path);

/// What follows the last dot of the file's name; none without a dot, or when the name only begins with one.
std::optional<std::string> file_extension(const Path& path);

/// The absolute, real location of the part of `path` that exists, followed by the rest. Asks the disk; never fails.
Path normalize_path(const Path& path);

/// Whether `path` is `folder` or lies below it, by their components. Normalise both first.
bool is_path_inside(const Path& path, const Path& folder);

}  // namespace grove
