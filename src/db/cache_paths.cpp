/*
 * Builds cache file paths from ids alone; only the preview lookup asks the disk.
 */
#include "db/cache_paths.h"

#include "platform/files.h"

namespace grove {

Path cache_file_path(const Path& cache_folder, std::string_view folder, AssetId id) {
  return cache_folder / fmt::format("{}/{:02x}/{:02x}/{}.jpg", folder, id.value & 0xFF, (id.value >> 8) & 0xFF, id);
}

std::optional<Path> find_cached_preview(const Path& cache_folder, std::string_view folder, AssetId id) {
  Path path = cache_file_path(cache_folder, folder, id);
  // The second test rewrites the extension in place, so what is returned is whichever name was
  // found to exist.
  if (path_exists(path) || path_exists(path.replace_extension("webp"))) return path;
  return std::nullopt;
}

Path face_crop_path(const Path& cache_folder, FaceId id) {
  return cache_folder / kFacesFolder / fmt::format("{}.jpg", id);
}

}  // namespace grove
