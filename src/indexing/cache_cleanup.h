#pragma once

#include "base/ids.h"
#include "base/jobs.h"
#include "platform/paths.h"

// A cache file that cannot be removed is left to the next start's sweep: nothing here fails. Any thread.

namespace grove {

/// Removes the asset's file from one of the cache's folders.
void remove_cached_preview(const Path& cache_folder, std::string_view folder, AssetId asset);

/// Removes the asset's thumbnails and its HD preview.
void remove_asset_cache_files(const Path& cache_folder, AssetId asset);

void remove_face_crop(const Path& cache_folder, FaceId face);

/// Starts a job that removes the cache files of assets and faces that have left the catalog.
void start_cache_cleanup(JobThreads& jobs, Path cache_folder, std::vector<AssetId> assets, std::vector<FaceId> faces);

}  // namespace grove
