#include "commands/asset_scope.h"

#include <algorithm>

#include "db/roots.h"
#include "platform/files.h"
#include "slideshow/music.h"

namespace grove {
namespace {

bool is_inside_any(const Path& real, const std::vector<Path>& folders) {
  return std::ranges::any_of(folders, [&](const Path& folder) { return is_path_inside(real, folder); });
}

/// Every thumbnail passes here: a file that exists is resolved in one call, rather than name by name.
Path real_location(const Path& path) {
  std::error_code missing;
  Path real = std::filesystem::canonical(path, missing);
  return missing ? normalize_path(path) : real;
}

}  // namespace

AssetScope::AssetScope(Catalog& catalog, const Path& data_folder, const Path& cache_folder)
    : catalog_(catalog), data_folder_(normalize_path(data_folder)), cache_folder_(normalize_path(cache_folder)) {}

void AssetScope::add_chosen_file(const Path& file) {
  chosen_.lock()->files.insert(normalize_path(file));
}

void AssetScope::add_chosen_folder(const Path& folder) {
  chosen_.lock()->folders.push_back(normalize_path(folder));
}

std::optional<Path> AssetScope::check(const Path& path) {
  if (!path.is_absolute()) return std::nullopt;
  const Path real = real_location(path);
  if (admits(real)) return real;
  // Roots are linked, and drives mounted elsewhere, while the page runs. A refusal is rare enough to ask again.
  reload_root_folders();
  return admits(real) ? std::optional(real) : std::nullopt;
}

bool AssetScope::admits(const Path& real) const {
  if (is_path_inside(real, cache_folder_) || was_chosen(real)) return true;
  // The catalog, the settings and the page's own storage tell of every photo.
  if (is_path_inside(real, data_folder_)) return false;
  return is_inside_any(real, *root_folders_.lock());
}

bool AssetScope::was_chosen(const Path& real) const {
  const auto chosen = chosen_.lock();
  return chosen->files.contains(real) || (is_audio_file(real) && is_inside_any(real, chosen->folders));
}

void AssetScope::reload_root_folders() {
  // Where the list cannot be read, the last one stands.
  auto folders = ignoring_failure([&] { return list_root_locations(*catalog_.lock()); });
  if (!folders) return;
  // A folder's real location asks its drive, which must not hold up the catalog.
  for (Path& folder : *folders) folder = normalize_path(folder);
  *root_folders_.lock() = std::move(*folders);
}

}  // namespace grove
