#include "platform/paths.h"

namespace grove {

Path join_rel_path(const Path& base, std::string_view rel_path) {
  return rel_path.empty() || rel_path == "." ? base : base / rel_path;
}

std::optional<std::string> file_extension(const Path& path) {
  const std::string dotted = path.extension();
  if (dotted.empty()) return std::nullopt;
  return dotted.substr(1);
}

namespace {

/// `name` in `folder`, which is real already: resolved where it is a link. None where nothing is there.
std::optional<Path> resolve_in(const Path& folder, const Path& name) {
  std::error_code error;
  Path joined = folder / name;
  const auto status = std::filesystem::symlink_status(joined, error);
  if (error || !std::filesystem::exists(status)) return std::nullopt;
  if (!std::filesystem::is_symlink(status)) return joined;
  Path real = std::filesystem::canonical(joined, error);
  if (error) return std::nullopt;
  return real;
}

}  // namespace

Path normalize_path(const Path& path) {
  std::error_code error;
  const Path absolute = std::filesystem::absolute(path, error);

  // Resolving name by name also follows a link that comes after a detour: "missing/../link". Each name is looked at
  // once, and none below one that is not there: the read-only roots are normalised for every file that is changed.
  Path result;
  std::size_t missing = 0;
  for (const Path& name : error ? path : absolute) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      result = result.parent_path();
      if (missing > 0) --missing;
    } else if (missing > 0) {
      result /= name;
      ++missing;
    } else if (std::optional<Path> real = resolve_in(result, name)) {
      result = std::move(*real);
    } else {
      result /= name;
      missing = 1;
    }
  }
  return result;
}

bool is_path_inside(const Path& path, const Path& folder) {
  auto next = path.begin();
  for (const Path& name : folder) {
    if (name.empty()) continue;
    if (next == path.end() || *next != name) return false;
    ++next;
  }
  return !folder.empty();
}

}  // namespace grove
