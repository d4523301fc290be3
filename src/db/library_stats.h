#pragma once

#include "base/json.h"
#include "db/connection.h"

namespace grove {

/// Missing assets count nowhere, archived ones only in `total_archived`.
struct LibraryStats {
  std::int64_t total_assets = 0;
  std::int64_t total_images = 0;
  /// Legacy videos included.
  std::int64_t total_videos = 0;
  std::int64_t total_legacy_videos = 0;
  std::int64_t total_archived = 0;
  std::int64_t total_roots = 0;
  std::int64_t online_volumes = 0;
  std::int64_t total_volumes = 0;
  Path cache_dir;
  Path db_path;
  bool ffmpeg_available = false;
};
JSON_RECORD(LibraryStats, total_assets, total_images, total_videos, total_legacy_videos, total_archived, total_roots,
            online_volumes, total_volumes, cache_dir, db_path, ffmpeg_available);

/// Never fails: a count that cannot be read is 0.
LibraryStats fetch_library_stats(CatalogConnection& db, bool ffmpeg_available);

}  // namespace grove
