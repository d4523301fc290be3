#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/ids.h"
#include "platform/paths.h"

namespace grove {

/// Grid thumbnails. They have grown to 512 pixels; the name stays for the caches that exist.
inline constexpr std::string_view kThumbsFolder = "thumbs_256";
/// No longer written, only cleaned.
inline constexpr std::string_view kMicroThumbsFolder = "thumbs_micro";
inline constexpr std::string_view kPreviewsFolder = "previews_1600";
inline constexpr std::string_view kFacesFolder = "faces";

/// The cache's folders that hold one file an asset.
inline constexpr std::array kAssetCacheFolders = {kThumbsFolder, kMicroThumbsFolder, kPreviewsFolder};

/// Where an asset's file belongs: asset 0x1234 has "<folder>/34/12/4660.jpg".
Path cache_file_path(const Path& cache_folder, std::string_view folder, AssetId id);

/// That file if it exists, else the WebP file of an older version if that does.
std::optional<Path> find_cached_preview(const Path& cache_folder, std::string_view folder, AssetId id);

Path face_crop_path(const Path& cache_folder, FaceId id);

}  // namespace grove
