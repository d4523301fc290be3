/*
 * Deletes cached previews and face crops, singly on the calling thread or in bulk in a job of its
 * own. A removal that fails is ignored, so the files after it still get their turn.
 */
#include "indexing/cache_cleanup.h"

#include "base/failure.h"
#include "db/cache_paths.h"
#include "platform/files.h"

namespace grove {
namespace {

// A stop takes effect between two items, so an asset once begun has all its cache folders handled.
void delete_cache_files_thread(const Path& cache_folder, const std::vector<AssetId>& assets,
                               const std::vector<FaceId>& faces, const std::stop_token& stop) {
  for (const AssetId asset : assets) {
    if (stop.stop_requested()) return;
    remove_asset_cache_files(cache_folder, asset);
  }
  for (const FaceId face : faces) {
    if (stop.stop_requested()) return;
    remove_face_crop(cache_folder, face);
  }
}

}  // namespace

void remove_cached_preview(const Path& cache_folder, std::string_view folder, AssetId asset) {
  if (const auto file = find_cached_preview(cache_folder, folder, asset)) ignoring_failure([&] { remove_file(*file); });
}

void remove_asset_cache_files(const Path& cache_folder, AssetId asset) {
  for (const std::string_view folder : kAssetCacheFolders) remove_cached_preview(cache_folder, folder, asset);
}

void remove_face_crop(const Path& cache_folder, FaceId face) {
  ignoring_failure([&] { remove_file(face_crop_path(cache_folder, face)); });
}

void start_cache_cleanup(JobThreads& jobs, Path cache_folder, std::vector<AssetId> assets, std::vector<FaceId> faces) {
  if (assets.empty() && faces.empty()) return;
  // The job owns the path and both lists, so the caller need not keep them alive. The stop token
  // is the one argument left open.
  jobs.spawn("cache-cleanup",
             std::bind_front(delete_cache_files_thread, std::move(cache_folder), std::move(assets), std::move(faces)));
}

}  // namespace grove
