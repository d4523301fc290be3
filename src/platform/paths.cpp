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

Path normalize_path(const Path& path) {
  std::error_code error;
  const Path absolute = std::filesystem::absolute(path, error);

  // Resolving name by name also follows a link that comes after a detour: "missing/../link".
  Path result;
  for (const Path& name : error ? path : absolute) {
    if (name.empty() || name == ".") continue;
    result = name == ".." ? result.parent_path() : result / name;
    if (Path real = std::filesystem::canonical(result, error); !error) result = std::move(real);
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
