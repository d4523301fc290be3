#include "large_catalog.h"

#include <unistd.h>

#include "db/connection.h"
#include "db/planner_statistics.h"
#include "db/search_index.h"
#include "platform/files.h"

namespace grove {
namespace {

// `dice` stands for chance, but gives the same catalog every time. Folders hold 400 assets each; as after a real scan,
// ids follow the folders, and the folders are in no order of time. The first roots were linked first, so their camera's
// make lies far below the newest ids.
constexpr const char* kAssetRows = R"sql(
INSERT INTO volumes (volume_uuid, label, last_mount_path) VALUES
  ('bench-1', 'Intern (/bench/intern)', '/bench/intern'), ('bench-2', 'Extern (/bench/extern)', '/bench/extern');
INSERT INTO root_folders (id, volume_uuid, rel_path, display_name, last_scanned_at) VALUES
  (1, 'bench-1', 'Fotos', 'Fotos', 1), (2, 'bench-1', 'Handy', 'Handy', 1), (3, 'bench-2', 'Archiv', 'Archiv', 1),
  (4, 'bench-2', 'Familie', 'Familie', 1);

CREATE TEMP TABLE folders (id INTEGER PRIMARY KEY, root_id, first_taken, rel_dir);
INSERT INTO folders
  SELECT n, CASE WHEN n < 1200 THEN 1 WHEN n < 1900 THEN 2 WHEN n < 2300 THEN 3 ELSE 4 END, first_taken,
         CASE WHEN n IN (1300, 1301, 1302) THEN 'Reisen/Lissabon/Tag ' || (n - 1299)
              ELSE strftime('%Y/%Y-%m-%d ', first_taken, 'unixepoch') || IIF(n % 4 = 0, 'München ', 'Ereignis ') || n
         END
  FROM (SELECT n, 978307200 + (n * 1543 % 2500) * 315000 AS first_taken FROM numbers WHERE n < 2500);

INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, mtime_epoch, media_type,
                    format_tag, is_legacy_video, taken_at_epoch, taken_ym, date_source, rating, color_label, pick_flag,
                    is_favorite, is_archived, is_missing, stack_id, thumb_ready)
  SELECT n + 1, root_id, rel_dir || '/' || name, rel_dir, name, printf('%016x%048x', dice * dice, dice),
         2000000 + dice % 6000000, taken, IIF(format IN ('MP4', 'AVI'), 'video', 'image'), format, format = 'AVI', taken,
         CAST(strftime('%Y%m', taken, 'unixepoch') AS INTEGER), 'exif', IIF(dice % 11 = 0, 1 + dice / 11 % 5, 0),
         IIF(dice % 53 = 0, 'red', NULL), IIF(dice % 47 = 0, 'pick', NULL), dice % 43 = 0, dice % 59 = 0,
         dice % 211 = 0, IIF(n % 25 < 3, n / 25 + 1, NULL), 1
  FROM (SELECT *, printf(IIF(root_id = 3, 'DSC0%04d.%s', 'IMG_%04d.%s'), n % 10000, lower(format)) AS name
        FROM (SELECT n, dice, root_id, rel_dir, first_taken + n % 400 * 1500 + dice % 1000 AS taken,
                     CASE WHEN dice % 100 < 8 THEN 'MP4' WHEN dice % 100 < 10 THEN 'AVI'
                          WHEN dice % 100 < 30 THEN 'HEIC' ELSE 'JPG' END AS format
              FROM numbers CROSS JOIN folders ON folders.id = n / 400));
INSERT INTO stacks (id, stack_type, cover_asset_id) SELECT n / 25 + 1, 'burst', n + 1 FROM numbers WHERE n % 25 = 0;

INSERT INTO media_meta (asset_id, width, height, duration_sec, camera_make, camera_model, lens_model, iso, lat, lon,
                        location_label)
  SELECT n + 1, IIF(dice % 7 < 2, 3000, 4000), IIF(dice % 7 < 2, 4000, 3000), IIF(dice % 100 < 10, 12.5, NULL),
         IIF(n < 800000, 'Canon', 'Marke ' || (n / 400 % 5)), 'Modell ' || (n / 400 % 20), 'Objektiv ' || (dice % 13), 100 << (dice % 5),
         IIF(n / 400 % 3 = 0, n / 400 * 37 % 110 - 45 + dice % 1000 / 1e4, NULL),
         IIF(n / 400 % 3 = 0, n / 400 * 91 % 340 - 170 + dice % 997 / 1e4, NULL),
         IIF(n / 400 % 6 = 0, 'Ort ' || (n / 400), NULL)
  FROM numbers;
INSERT INTO assets_gps_rtree SELECT asset_id, lat, lat, lon, lon FROM media_meta WHERE lat IS NOT NULL;
INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
  SELECT a.id, a.file_name, a.rel_path, m.camera_make || ' ' || m.camera_model, a.format_tag
  FROM assets a JOIN media_meta m ON m.asset_id = a.id;
)sql";

constexpr const char* kOrganisationRows = R"sql(
INSERT INTO albums (id, name, created_at) SELECT n + 1, 'Album ' || (n + 1), 1 FROM numbers WHERE n < 100;
INSERT INTO album_assets SELECT dice % 1009 + 1, n + 1 FROM numbers WHERE dice % 1009 < 100;

INSERT INTO tags (id, name, full_path) SELECT n + 1, 'Thema ' || (n + 1), 'Thema ' || (n + 1) FROM numbers WHERE n < 20;
INSERT INTO tags (id, name, parent_id, full_path)
  SELECT n + 21, 'Motiv ' || n, n % 20 + 1, printf('Thema %d > Motiv %d', n % 20 + 1, n) FROM numbers WHERE n < 400;
INSERT INTO asset_tags SELECT n + 1, dice % 1013 + 21 FROM numbers WHERE dice % 1013 < 400;

INSERT INTO persons (id, name) SELECT n + 1, 'Person ' || (n + 1) FROM numbers WHERE n < 300;
INSERT INTO face_detections (asset_id, person_id, bbox_json)
  SELECT n + 1, dice % 1019 + 1, '[0.4,0.3,0.2,0.25]' FROM numbers WHERE dice % 1019 < 300;
)sql";

constexpr const char* kNumbers = R"sql(
INSERT INTO numbers
  WITH RECURSIVE sequence(n, dice) AS (
    SELECT 0, 20240229 UNION ALL SELECT n + 1, dice * 48271 % 2147483647 FROM sequence LIMIT ?1)
  SELECT * FROM sequence)sql";

/// Building an index afterwards is much quicker than keeping it up row by row. Answers the statements that do so.
std::vector<std::string> drop_indexes(CatalogConnection& db) {
  const std::string ours = " FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL";
  auto creations = db.query_values<std::string>("SELECT sql" + ours);
  for (const auto& name : db.query_values<std::string>("SELECT name" + ours)) db.execute_batch("DROP INDEX " + name);
  return creations;
}

void generate(const Path& path) {
  // The program's own connection copies its log aside on a connection of its own, which would keep the journal as it
  // is: the rows are written by one alone, into the catalog that it made.
  open_catalog(path, path.parent_path());
  CatalogConnection db(path, path.parent_path());
  db.execute_batch("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = OFF; BEGIN");
  const auto indexes = drop_indexes(db);
  db.execute_batch("CREATE TEMP TABLE numbers (n INTEGER PRIMARY KEY, dice)");
  db.execute(kNumbers, {LargeCatalog::kAssets});
  db.execute_batch(kAssetRows);
  db.execute_batch(kOrganisationRows);
  for (const std::string& index : indexes) db.execute_batch(index);
  // As the program leaves an index that it made anew.
  db.execute_batch(kSettleSearchIndex);
  db.execute_batch("COMMIT");
  refresh_planner_statistics(db);
}

/// The name changes with the rows' recipe and the search index's shape, so that an outdated file is never used.
Path cached_path() {
  const std::size_t recipe =
      std::hash<std::string>{}(fmt::format("{}{}{}{}{}{}", LargeCatalog::kAssets, kNumbers, kAssetRows,
                                           kOrganisationRows, kSearchIndexCreation, kSettleSearchIndex));
  return std::filesystem::temp_directory_path() / fmt::format("framegrove-bench-{}/{:x}.sqlite", getuid(), recipe);
}

}  // namespace

void LargeCatalog::copy_to(const Path& catalog_path) {
  const Path cached = cached_path();
  if (!path_exists(cached)) {
    log_warning("Generating the large catalog, once.");
    const Path unfinished = fmt::format("{}.{}", cached.string(), getpid());
    generate(unfinished);
    rename_replacing(unfinished, cached);
  }
  create_folders(catalog_path.parent_path());
  std::filesystem::copy_file(cached, catalog_path);
}

}  // namespace grove
