#include "db/library_stats.h"

namespace grove {
namespace {

std::int64_t count_rows(CatalogConnection& db, std::string_view rows) {
  const std::string sql = fmt::format("SELECT COUNT(*) FROM {}", rows);
  return ignoring_failure([&] { return db.query_value<std::int64_t>(sql).value(); }).value_or(0);
}

/// Naming the roots, which every asset has, lets each count read only its own stretches of the index.
std::int64_t count_assets(CatalogConnection& db, std::string_view condition) {
  constexpr const char* kAssets =
      "assets INDEXED BY idx_assets_counts WHERE is_missing = 0 AND root_id IN (SELECT id FROM root_folders) AND {}";
  return count_rows(db, fmt::format(kAssets, condition));
}

}  // namespace

LibraryStats fetch_library_stats(CatalogConnection& db, bool ffmpeg_available) {
  // Most assets are images, so they are counted only once. Unlike `!=`, the two ranges step over them in the index.
  const std::int64_t images = count_assets(db, "is_archived = 0 AND media_type = 'image'");
  const std::int64_t others = count_assets(db, "is_archived = 0 AND media_type < 'image'") +
                              count_assets(db, "is_archived = 0 AND media_type > 'image'");
  return {
      .total_assets = images + others,
      .total_images = images,
      .total_videos = count_assets(db, "is_archived = 0 AND media_type = 'video'"),
      .total_legacy_videos = count_assets(db, "is_archived = 0 AND media_type = 'video' AND is_legacy_video = 1"),
      .total_archived = count_assets(db, "is_archived = 1"),
      .total_roots = count_rows(db, "root_folders"),
      .online_volumes = count_rows(db, "volumes WHERE is_online = 1"),
      .total_volumes = count_rows(db, "volumes"),
      .cache_dir = db.cache_folder(),
      .db_path = db.catalog_path(),
      .ffmpeg_available = ffmpeg_available,
  };
}

}  // namespace grove
