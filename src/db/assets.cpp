/*
 * Builds the SELECT that joins assets to their root, volume, metadata and stack, and maps its rows
 * to `Asset` and `AssetDetail`. Columns and mapping are matched by position alone. A mapped row
 * says what the catalog holds: whether the volume is online and a thumbnail was made. The fetching
 * functions then check this against the disk, while the selecting ones leave that to their caller.
 */
#include "db/assets.h"

#include "db/cache_paths.h"
#include "platform/files.h"

namespace grove {
namespace {

// `map_asset_row` reads these from index 0 in this order, so a column added here needs its target
// at the same place there. The count of a stack leaves out missing assets: five with two missing
// give 3, and an asset without a stack gives 1.
constexpr std::string_view kAssetColumns = R"(
  a.id, a.root_id, a.rel_path, a.file_name, a.media_type, a.format_tag, a.is_legacy_video, a.taken_at_epoch,
  COALESCE(m.width, 0), COALESCE(m.height, 0), m.duration_sec, a.rating, a.color_label, a.pick_flag, a.is_favorite,
  v.is_online, r.read_only, v.last_mount_path, r.rel_path, a.thumb_ready, a.stack_id,
  CASE WHEN a.stack_id IS NULL THEN 1
       ELSE (SELECT COUNT(*) FROM assets a2 WHERE a2.stack_id = a.stack_id AND a2.is_missing = 0) END,
  s.stack_type, a.is_archived, a.is_crop)";

// CROSS JOIN keeps `assets` the outer loop, so that its indexes give the order however few roots there are.
constexpr std::string_view kAssetJoins = R"(
  CROSS JOIN root_folders r ON r.id = a.root_id
  CROSS JOIN volumes v ON v.volume_uuid = r.volume_uuid
  LEFT JOIN media_meta m ON m.asset_id = a.id
  LEFT JOIN stacks s ON s.id = a.stack_id)";

// Begins with a comma because `asset_select` puts it straight after the asset columns.
// `map_asset_detail_row` reads on from `kAssetColumnCount`, which must stay the number of columns
// in `kAssetColumns`.
constexpr std::string_view kDetailColumns = R"(,
  a.file_size, a.file_hash_partial, a.date_source, m.video_codec, m.audio_codec, m.container_format,
  COALESCE(m.is_interlaced, 0), m.camera_make, m.camera_model, m.lens_model, m.iso, m.aperture, m.shutter_speed,
  m.focal_length, m.lat, m.lon)";

constexpr std::string_view kById = "WHERE a.id = ?1";

AssetDetail map_asset_detail_row(const Row& row, const Path& cache_folder) {
  AssetDetail detail{.item = map_asset_row(row, cache_folder)};
  row.read_into(kAssetColumnCount, detail.file_size, detail.file_hash_partial, detail.date_source, detail.video_codec,
                detail.audio_codec, detail.container_format, detail.is_interlaced, detail.camera_make,
                detail.camera_model, detail.lens_model, detail.iso, detail.aperture, detail.shutter_speed,
                detail.focal_length, detail.lat, detail.lon);
  return detail;
}

std::vector<Asset> read_assets(CatalogConnection& db, std::string_view sql, const SqlParameters& parameters) {
  return db.query_rows(sql, parameters, [&](const Row& row) { return map_asset_row(row, db.cache_folder()); });
}

// The thumbnail is looked up only where the row promised one, and the path is replaced by what the
// lookup finds. The preview has no such flag, so it is looked up each time.
std::optional<AssetDetail> with_files_checked(std::optional<AssetDetail> detail, const Path& cache_folder) {
  if (!detail) return detail;
  Asset& item = detail->item;
  check_files_on_disk({&item, 1});
  if (item.thumb_path) item.thumb_path = find_cached_preview(cache_folder, kThumbsFolder, item.id);
  detail->preview_path = find_cached_preview(cache_folder, kPreviewsFolder, item.id);
  return detail;
}

}  // namespace

// The clauses follow the joins as plain text and may use their aliases, such as `a` and `m`;
// values belong in the parameters.
std::string asset_select(std::string_view clauses, std::string_view more_columns) {
  return fmt::format("SELECT {}{} FROM assets a {} {}", kAssetColumns, more_columns, kAssetJoins, clauses);
}

Asset map_asset_row(const Row& row, const Path& cache_folder) {
  Asset asset;
  std::string_view mount_path;
  std::string_view root_path;
  bool thumb_ready = false;
  row.read_into(0, asset.id, asset.root_id, asset.rel_path, asset.file_name, asset.media_type, asset.format_tag,
                asset.is_legacy_video, asset.taken_at_epoch, asset.width, asset.height, asset.duration_sec,
                asset.rating, asset.color_label, asset.pick_flag, asset.is_favorite, asset.is_online, asset.read_only,
                mount_path, root_path, thumb_ready, asset.stack_id, asset.stack_count, asset.stack_type,
                asset.is_archived, asset.is_crop);
  asset.abs_path = join_rel_path(join_rel_path(mount_path, root_path), asset.rel_path);
  if (thumb_ready) asset.thumb_path = cache_file_path(cache_folder, kThumbsFolder, asset.id);
  return asset;
}

std::vector<Asset> select_assets(CatalogConnection& db, std::string_view clauses, const SqlParameters& parameters) {
  return read_assets(db, asset_select(clauses), parameters);
}

// The ids are the outer loop, so the assets come in their order: [7, 3, 7] gives 7, 3 and 7 again,
// and an id without a row gives nothing. One JSON parameter keeps the SQL the same for any number
// of ids.
std::vector<Asset> select_assets_by_id(CatalogConnection& db, std::span<const AssetId> ids) {
  static const std::string sql = fmt::format(
      "SELECT {} FROM json_each(?1) chosen CROSS JOIN assets a ON a.id = chosen.value {}", kAssetColumns, kAssetJoins);
  return read_assets(db, sql, {to_json(ids)});
}

// Can only turn `is_online` off. The path of an asset whose volume is offline is not tried at all.
void check_files_on_disk(std::span<Asset> assets) {
  for (Asset& asset : assets) asset.is_online = asset.is_online && path_exists(asset.abs_path);
}

std::optional<AssetDetail> select_asset_detail(CatalogConnection& db, AssetId id) {
  static const std::string sql = asset_select(kById, kDetailColumns);
  return db.query_row(sql, {id}, [&](const Row& row) { return map_asset_detail_row(row, db.cache_folder()); });
}

std::optional<AssetDetail> fetch_asset_detail(CatalogConnection& db, AssetId id) {
  return with_files_checked(select_asset_detail(db, id), db.cache_folder());
}

std::optional<AssetDetail> fetch_asset_detail(Catalog& catalog, AssetId id) {
  std::optional<AssetDetail> detail;
  Path cache_folder;
  {
    // The lock covers only the query. The cache folder is copied out with the row, so that the
    // slower file checks run without holding up other users of the catalog.
    const auto db = catalog.lock();
    detail = select_asset_detail(*db, id);
    cache_folder = db->cache_folder();
  }
  return with_files_checked(std::move(detail), cache_folder);
}

}  // namespace grove
