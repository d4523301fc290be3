#pragma once

#include <span>

#include "base/json.h"
#include "base/time.h"
#include "db/connection.h"

namespace grove {

/// An asset as every list shows it.
struct Asset {
  AssetId id;
  RootId root_id;
  std::string rel_path;
  std::string file_name;
  Path abs_path;
  std::string media_type;
  std::string format_tag;
  bool is_legacy_video = false;
  Epoch taken_at_epoch = 0;
  /// 0 when unknown.
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::optional<double> duration_sec;
  std::int32_t rating = 0;
  std::optional<std::string> color_label;
  std::optional<std::string> pick_flag;
  bool is_favorite = false;
  bool is_archived = false;
  bool is_crop = false;
  /// The volume is online and, once the disk has been asked, the file is there.
  bool is_online = false;
  /// The root is in strict read-only mode.
  bool read_only = false;
  std::optional<Path> thumb_path;
  std::optional<StackId> stack_id;
  /// The stack's present members; 1 outside a stack.
  std::int32_t stack_count = 1;
  std::optional<std::string> stack_type;
};
JSON_RECORD(Asset, id, root_id, rel_path, file_name, abs_path, media_type, format_tag, is_legacy_video, taken_at_epoch,
            width, height, duration_sec, rating, color_label, pick_flag, is_favorite, is_archived, is_crop, is_online,
            read_only, thumb_path, stack_id, stack_count, stack_type);

/// All that the catalog knows of one asset. Its cache paths name files that exist.
struct AssetDetail {
  Asset item;
  std::int64_t file_size = 0;
  std::string file_hash_partial;
  std::string date_source;
  std::optional<std::string> video_codec;
  std::optional<std::string> audio_codec;
  std::optional<std::string> container_format;
  bool is_interlaced = false;
  std::optional<std::string> camera_make;
  std::optional<std::string> camera_model;
  std::optional<std::string> lens_model;
  std::optional<std::int32_t> iso;
  std::optional<std::string> aperture;
  std::optional<std::string> shutter_speed;
  std::optional<std::string> focal_length;
  std::optional<double> lat;
  std::optional<double> lon;
  std::optional<Path> preview_path;
};
JSON_RECORD(AssetDetail, item, file_size, file_hash_partial, date_source, video_codec, audio_codec, container_format,
            is_interlaced, camera_make, camera_model, lens_model, iso, aperture, shutter_speed, focal_length, lat, lon,
            preview_path);

// A list is made in two steps, because a sleeping or dead drive must not hold the connection:
//
//     auto members = select_assets(*catalog.lock(), "WHERE a.stack_id = ?1 ORDER BY a.id", {stack_id});
//     check_files_on_disk(members);

/// The assets that `clauses` (further joins, WHERE, ORDER BY, LIMIT) choose. The tables are `assets a`,
/// `root_folders r`, `volumes v`, `media_meta m` and `stacks s`. Touches no file.
std::vector<Asset> select_assets(CatalogConnection& db, std::string_view clauses, const SqlParameters& parameters = {});

/// The assets that have these ids, missing ones too, in the order of `ids`. Touches no file.
std::vector<Asset> select_assets_by_id(CatalogConnection& db, std::span<const AssetId> ids);

/// Clears `is_online` of every asset whose file is not there. Call it after releasing the connection.
void check_files_on_disk(std::span<Asset> assets);

/// The statement behind `select_assets`, for a list that needs more of each row: `more_columns` begins with a comma,
/// and the first of them is column `kAssetColumnCount`.
std::string asset_select(std::string_view clauses, std::string_view more_columns = {});
inline constexpr int kAssetColumnCount = 25;

/// Reads a row of `asset_select`. `is_online` is the volume's state, and `thumb_path` is computed, not checked.
Asset map_asset_row(const Row& row, const Path& cache_folder);

/// The asset with this id, be it missing; none when there is no such asset. Asks the disk for the file and its cached
/// previews, after it has released the connection.
std::optional<AssetDetail> fetch_asset_detail(Catalog& catalog, AssetId id);

/// The same for a caller that holds the connection anyway, or has one of its own.
std::optional<AssetDetail> fetch_asset_detail(CatalogConnection& db, AssetId id);

/// The catalog's share of `fetch_asset_detail`: it touches no file, so `item` is as `map_asset_row` gives it and there
/// is no `preview_path`.
std::optional<AssetDetail> select_asset_detail(CatalogConnection& db, AssetId id);

}  // namespace grove
