/*
 * Creates the catalog's tables, indexes and triggers and brings older files up to the same shape.
 * `bring_schema_up_to_date` runs the creation scripts, migrates a file whose `user_version` is too
 * low, then adds the later columns and indexes, and finally gives the planner figures for one
 * index. The stages are built to be repeated: they use IF NOT EXISTS, look first, or ignore a step
 * that fails. Their order matters, because the later indexes name columns that only the migration
 * adds.
 */
#include "db/schema.h"

#include "db/search_index.h"

namespace grove {
namespace {

// Has to equal the number that `kMigrationEnd` writes to `user_version`. With 3 here and 2 there,
// 2 < 3 would hold on each open and the migration would run every time.
constexpr int kSchemaVersion = 2;

// Runs on every open. The columns and tables of version 2 come from the migration, also in a new file.
constexpr const char* kCreation = R"sql(
CREATE TABLE IF NOT EXISTS volumes (
  volume_uuid TEXT PRIMARY KEY,
  label TEXT NOT NULL,
  last_mount_path TEXT NOT NULL,
  is_online INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS root_folders (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  volume_uuid TEXT NOT NULL REFERENCES volumes(volume_uuid) ON DELETE RESTRICT,
  rel_path TEXT NOT NULL,
  display_name TEXT NOT NULL,
  read_only INTEGER NOT NULL DEFAULT 1,
  xmp_mode TEXT NOT NULL DEFAULT 'off',
  exclude_patterns TEXT NOT NULL DEFAULT '[]',
  last_scanned_at INTEGER,
  UNIQUE(volume_uuid, rel_path)
);
CREATE TABLE IF NOT EXISTS root_folder_mirrors (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  root_id INTEGER NOT NULL REFERENCES root_folders(id) ON DELETE CASCADE,
  volume_uuid TEXT NOT NULL REFERENCES volumes(volume_uuid) ON DELETE RESTRICT,
  rel_path TEXT NOT NULL,
  is_primary INTEGER NOT NULL DEFAULT 0,
  UNIQUE(volume_uuid, rel_path)
);
-- Roots from before there were mirrors get their own location as the primary one.
INSERT OR IGNORE INTO root_folder_mirrors (root_id, volume_uuid, rel_path, is_primary)
  SELECT id, volume_uuid, rel_path, 1 FROM root_folders;

CREATE TABLE IF NOT EXISTS stacks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stack_type TEXT NOT NULL,
  cover_asset_id INTEGER
);
CREATE TABLE IF NOT EXISTS assets (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  root_id INTEGER NOT NULL REFERENCES root_folders(id) ON DELETE CASCADE,
  rel_path TEXT NOT NULL,
  rel_dir TEXT NOT NULL,
  file_name TEXT NOT NULL,
  file_hash_partial TEXT NOT NULL,
  file_size INTEGER NOT NULL,
  mtime_epoch INTEGER NOT NULL DEFAULT 0,
  media_type TEXT NOT NULL,
  format_tag TEXT NOT NULL,
  is_legacy_video INTEGER NOT NULL DEFAULT 0,
  taken_at_epoch INTEGER NOT NULL,
  date_source TEXT NOT NULL DEFAULT 'filesystem',
  rating INTEGER NOT NULL DEFAULT 0,
  color_label TEXT,
  pick_flag TEXT,
  is_favorite INTEGER NOT NULL DEFAULT 0,
  is_archived INTEGER NOT NULL DEFAULT 0,
  is_crop INTEGER NOT NULL DEFAULT 0,
  is_missing INTEGER NOT NULL DEFAULT 0,
  stack_id INTEGER REFERENCES stacks(id) ON DELETE SET NULL,
  thumb_ready INTEGER NOT NULL DEFAULT 0,
  UNIQUE(root_id, rel_path)
);
CREATE TABLE IF NOT EXISTS media_meta (
  asset_id INTEGER PRIMARY KEY REFERENCES assets(id) ON DELETE CASCADE,
  width INTEGER NOT NULL DEFAULT 0,
  height INTEGER NOT NULL DEFAULT 0,
  duration_sec REAL,
  video_codec TEXT,
  audio_codec TEXT,
  container_format TEXT,
  is_interlaced INTEGER NOT NULL DEFAULT 0,
  camera_make TEXT,
  camera_model TEXT,
  lens_model TEXT,
  iso INTEGER,
  aperture TEXT,
  shutter_speed TEXT,
  focal_length TEXT,
  lat REAL,
  lon REAL
);
CREATE TABLE IF NOT EXISTS albums (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  parent_id INTEGER REFERENCES albums(id) ON DELETE SET NULL,
  is_folder INTEGER NOT NULL DEFAULT 0,
  is_smart INTEGER NOT NULL DEFAULT 0,
  smart_rules_json TEXT,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS album_assets (
  album_id INTEGER NOT NULL REFERENCES albums(id) ON DELETE CASCADE,
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  PRIMARY KEY (album_id, asset_id)
);
CREATE TABLE IF NOT EXISTS tags (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  parent_id INTEGER REFERENCES tags(id) ON DELETE CASCADE,
  full_path TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS asset_tags (
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  tag_id INTEGER NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
  PRIMARY KEY (asset_id, tag_id)
);
CREATE TABLE IF NOT EXISTS persons (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  cover_face_id INTEGER,
  is_hidden INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS face_detections (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  person_id INTEGER REFERENCES persons(id) ON DELETE SET NULL,
  bbox_json TEXT NOT NULL,
  vector_id INTEGER
);
CREATE TABLE IF NOT EXISTS video_keyframes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  timestamp_sec REAL NOT NULL,
  vector_id INTEGER
);
CREATE TABLE IF NOT EXISTS face_vectors (
  face_id INTEGER PRIMARY KEY REFERENCES face_detections(id) ON DELETE CASCADE,
  vector BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS semantic_vectors (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  timestamp_sec REAL,
  vector BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS ai_indexed (
  asset_id INTEGER PRIMARY KEY REFERENCES assets(id) ON DELETE CASCADE,
  faces_done INTEGER NOT NULL DEFAULT 0,
  semantic_done INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS idx_assets_taken_at ON assets(taken_at_epoch DESC, id DESC) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_root_dir ON assets(root_id, rel_dir) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_hash ON assets(file_hash_partial, file_size);
CREATE INDEX IF NOT EXISTS idx_assets_media_type ON assets(media_type, is_legacy_video) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_missing ON assets(root_id, is_missing);
CREATE INDEX IF NOT EXISTS idx_faces_asset ON face_detections(asset_id);
CREATE INDEX IF NOT EXISTS idx_faces_person ON face_detections(person_id);
CREATE INDEX IF NOT EXISTS idx_semvec_asset ON semantic_vectors(asset_id);

-- Like the full-text index, this has no foreign key: whoever deletes an asset removes its entries.
CREATE VIRTUAL TABLE IF NOT EXISTS assets_gps_rtree USING rtree(asset_id, min_lat, max_lat, min_lon, max_lon);
)sql";

// Files below version 2 come in several shapes, so each of these may fail on a column that is there already.
constexpr const char* kMigrationSteps[] = {
    "ALTER TABLE assets ADD COLUMN is_archived INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE assets ADD COLUMN is_crop INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE face_detections ADD COLUMN is_manual INTEGER NOT NULL DEFAULT 0",
    "CREATE TABLE IF NOT EXISTS app_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "ALTER TABLE albums ADD COLUMN parent_id INTEGER REFERENCES albums(id) ON DELETE SET NULL",
    "ALTER TABLE albums ADD COLUMN is_folder INTEGER NOT NULL DEFAULT 0",
    R"sql(CREATE TABLE IF NOT EXISTS archive_folders (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      name TEXT NOT NULL,
      parent_id INTEGER REFERENCES archive_folders(id) ON DELETE SET NULL,
      created_at INTEGER NOT NULL))sql",
    "ALTER TABLE assets ADD COLUMN archive_folder_id INTEGER REFERENCES archive_folders(id) ON DELETE SET NULL",
    "ALTER TABLE media_meta ADD COLUMN location_label TEXT",
    "ALTER TABLE assets ADD COLUMN taken_ym INTEGER",
};

// The version is written last, so an interrupted migration starts again.
constexpr const char* kMigrationEnd = R"sql(
UPDATE assets SET taken_ym = CAST(strftime('%Y%m', taken_at_epoch, 'unixepoch') AS INTEGER) WHERE taken_ym IS NULL;

CREATE TRIGGER IF NOT EXISTS trg_assets_taken_ym_ins AFTER INSERT ON assets WHEN NEW.taken_ym IS NULL BEGIN
  UPDATE assets SET taken_ym = CAST(strftime('%Y%m', NEW.taken_at_epoch, 'unixepoch') AS INTEGER) WHERE id = NEW.id;
END;
CREATE TRIGGER IF NOT EXISTS trg_assets_taken_ym_upd AFTER UPDATE OF taken_at_epoch ON assets BEGIN
  UPDATE assets SET taken_ym = CAST(strftime('%Y%m', NEW.taken_at_epoch, 'unixepoch') AS INTEGER) WHERE id = NEW.id;
END;

CREATE INDEX IF NOT EXISTS idx_assets_archived ON assets(is_archived) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_taken_ym ON assets(taken_ym DESC) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_archived_taken_ym ON assets(is_archived, taken_ym DESC) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_root_taken_ym ON assets(root_id, taken_ym DESC) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_root_taken_at ON assets(root_id, taken_at_epoch DESC, id DESC)
  WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_archived_taken_at ON assets(is_archived, taken_at_epoch DESC, id DESC)
  WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_stack_id ON assets(stack_id) WHERE is_missing = 0 AND stack_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_rating ON assets(rating) WHERE is_missing = 0 AND rating > 0;
CREATE INDEX IF NOT EXISTS idx_assets_favorite ON assets(is_favorite) WHERE is_missing = 0 AND is_favorite = 1;
CREATE INDEX IF NOT EXISTS idx_faces_person_asset ON face_detections(person_id, asset_id);
CREATE INDEX IF NOT EXISTS idx_asset_tags_tag_id ON asset_tags(tag_id);
CREATE INDEX IF NOT EXISTS idx_album_assets_asset_id ON album_assets(asset_id);
CREATE INDEX IF NOT EXISTS idx_assets_archive_folder_id ON assets(archive_folder_id)
  WHERE is_missing = 0 AND archive_folder_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_root_dir_taken ON assets(root_id, rel_dir, taken_at_epoch, id)
  WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_media_meta_camera_model ON media_meta(camera_model) WHERE camera_model IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_media_meta_location_label ON media_meta(location_label)
  WHERE location_label IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_missing_hash_size ON assets(is_missing, file_hash_partial, file_size);
CREATE INDEX IF NOT EXISTS idx_assets_color_label ON assets(color_label)
  WHERE is_missing = 0 AND color_label IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_pick_flag ON assets(pick_flag) WHERE is_missing = 0 AND pick_flag IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_format_tag ON assets(format_tag) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_is_crop ON assets(is_crop) WHERE is_missing = 0 AND is_crop = 1;
CREATE INDEX IF NOT EXISTS idx_media_meta_lens_model ON media_meta(lens_model) WHERE lens_model IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_ai_indexed_faces_done ON ai_indexed(faces_done);
CREATE INDEX IF NOT EXISTS idx_ai_indexed_semantic_done ON ai_indexed(semantic_done);
CREATE INDEX IF NOT EXISTS idx_root_folder_mirrors_root_id ON root_folder_mirrors(root_id);
CREATE INDEX IF NOT EXISTS idx_archive_folders_parent_id ON archive_folders(parent_id);
CREATE INDEX IF NOT EXISTS idx_albums_parent_id ON albums(parent_id);
CREATE INDEX IF NOT EXISTS idx_persons_lower_name ON persons(LOWER(TRIM(name)));

PRAGMA user_version = 2;
)sql";

// Indexes that came after version 2. Older programs keep them up unknowingly, so they need no version of their own.
constexpr const char* kLaterIndexes = R"sql(
-- The grid, the timeline, the counts and the folder tree each find every column they commonly ask for in one index.
CREATE INDEX IF NOT EXISTS idx_assets_grid
  ON assets(is_archived, taken_at_epoch DESC, id DESC, stack_id, root_id, media_type, is_legacy_video)
  WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_timeline
  ON assets(is_archived, taken_ym DESC, root_id, media_type, is_legacy_video) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_counts
  ON assets(is_archived, root_id, media_type, is_legacy_video) WHERE is_missing = 0;
CREATE INDEX IF NOT EXISTS idx_assets_folders ON assets(root_id, is_archived, rel_dir, is_missing) WHERE is_missing = 0;
-- A search finds its newest matches by the ids that its index lists, without reading their rows. Its conditions of
-- equality come first, so that a run of ids is one range of it (an earlier form held them after the id).
DROP INDEX IF EXISTS idx_assets_id_taken;
CREATE INDEX IF NOT EXISTS idx_assets_missing_archived_id_taken ON assets(is_missing, is_archived, id, taken_at_epoch);

-- A foreign key must find missing assets too. Without these, deleting one stack or folder reads every asset.
CREATE INDEX IF NOT EXISTS idx_assets_stack_key ON assets(stack_id) WHERE stack_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_assets_archive_folder_key ON assets(archive_folder_id)
  WHERE archive_folder_id IS NOT NULL;

-- The AI status counts the key frames. Each vector fills a page, so the table would mean gigabytes for every count.
CREATE INDEX IF NOT EXISTS idx_semvec_key_frames ON semantic_vectors(timestamp_sec) WHERE timestamp_sec IS NOT NULL;
)sql";

// Columns that came after version 2. Each is added where it is missing; older programs leave it alone.
struct LaterColumn {
  // Goes into the ALTER TABLE text unquoted, so it has to be a plain identifier.
  const char* table;
  // Compared with the table's columns case-sensitively, while SQLite itself ignores the case of
  // column names. Spelled in another case, a present column would seem missing and the ALTER TABLE
  // would fail as a duplicate.
  const char* name;
  // What follows the name in ADD COLUMN. SQLite accepts no PRIMARY KEY or UNIQUE there, and NOT
  // NULL only with a default that is not NULL.
  const char* definition;
};
// A new entry needs no higher `kSchemaVersion`. Rows that exist when these two columns are added
// hold NULL in them. `kCreation` and `kMigrationEnd` run earlier and so cannot name a column from
// this list, but `kLaterIndexes` can.
constexpr LaterColumn kLaterColumns[] = {
    {"assets", "file_device", "INTEGER"},
    {"assets", "file_inode", "INTEGER"},
};

// SQLite reports 0 for a new file, which therefore takes the same way through the migration as an
// old one.
int schema_version(CatalogConnection& db) {
  // The inner fallback covers an answer without a row, the outer one a query that fails. Either
  // way the result is 0, so a version that cannot be read leads to another migration rather than
  // to a skipped one.
  return ignoring_failure([&] { return db.query_value<int>("PRAGMA user_version").value_or(0); }).value_or(0);
}

// Opens no transaction of its own. After an interruption the next run meets the steps that were
// already done: their columns fail as duplicates, their tables exist, and the closing script fills
// only the months that are still NULL.
void migrate(CatalogConnection& db) {
  // Each step is a batch of its own, so that one failure does not hold up the rest. In a new file
  // `kCreation` has already made `is_archived`, so the first step fails, yet `is_manual` is still
  // added further on.
  for (const char* step : kMigrationSteps) ignoring_failure([&] { db.execute_batch(step); });
  // Failures count here. If `taken_ym` could not be added, the first UPDATE fails, the version
  // stays below 2 and the next open tries again. `taken_ym` is year times 100 plus month in UTC:
  // 1700000000 falls in November 2023 and gives 202311. The triggers keep it in step with
  // `taken_at_epoch`; the second one fires only on that column, so writing `taken_ym` does not set
  // it off again.
  db.execute_batch(kMigrationEnd);
}

/// A search's covering index, made where the planner has figures for the others, is measured at once: without figures
/// of its own it seems narrow, and the folder tree's counts would read every present asset through it.
void measure_search_covering_index(CatalogConnection& db) {
  // Has to match the name in `kLaterIndexes`. After a rename in one place only, ANALYZE would
  // fail, and unnoticed, since the caller ignores failures here.
  constexpr const char* kIndex = "idx_assets_missing_archived_id_taken";
  // The table exists only once something has been measured. ANALYZE would create it with figures
  // for this index alone, and `refresh_planner_statistics` would then take `assets` for measured
  // while its other indexes had none.
  if (!db.query_value<bool>("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'")) return;
  // Finding a row is what counts, not its value. Figures that are there already are left as they
  // are, even if the table has grown since; renewing them is up to `refresh_planner_statistics`.
  if (db.query_value<bool>("SELECT 1 FROM sqlite_stat1 WHERE idx = ?1", {kIndex})) return;
  // Given an index name, ANALYZE reads that index alone and keeps the figures of the others. It
  // takes no bound parameters, hence the formatted text.
  db.execute_batch(fmt::format("ANALYZE {}", kIndex));
}

// Goes by the columns that a table really has, not by a version number, so it works for files of
// any history. Unlike the migration steps it looks first and ignores nothing, so a failing ALTER
// TABLE is reported.
void add_later_columns(CatalogConnection& db) {
  for (const LaterColumn& column : kLaterColumns) {
    constexpr const char* kPresent = "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2";
    if (db.query_value<bool>(kPresent, {column.table, column.name})) continue;
    // Names cannot be bound in ALTER TABLE. The first entry becomes `ALTER TABLE assets ADD COLUMN
    // file_device INTEGER`.
    db.execute_batch(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", column.table, column.name, column.definition));
  }
}

}  // namespace

// Meant for each open. A file that is up to date passes through with its tables, columns and
// indexes found in place, and a file with a version above 2 skips the migration but still gets the
// later columns and indexes.
void bring_schema_up_to_date(CatalogConnection& db) {
  with_prefix("DB-Migration Fehler: ", [&] {
    // IF NOT EXISTS leaves an existing table exactly as it is, so a column added only to
    // `kCreation` never reaches older files; it needs a migration step or a `LaterColumn` too. For
    // the same reason an index in this script can name only columns that old files have. The
    // mirror INSERT also runs each time: UNIQUE(volume_uuid, rel_path) makes it skip a location
    // that is listed already, and without that constraint every open would add another row per
    // root.
    db.execute_batch(kCreation);
    // Runs ahead of the migration, so in an old file it can count on the tables above but not on
    // the columns that the migration adds.
    db.execute_batch(kSearchIndexCreation);
  });
  // `kCreation` does not set the version, so a file made a moment ago still reads 0 here and gets
  // its version 2 columns, triggers and indexes from the migration. At 2 or more the step is
  // skipped.
  if (schema_version(db) < kSchemaVersion) migrate(db);
  with_prefix("DB-Migration Fehler: ", [&] {
    // Columns come before indexes, so that an index in `kLaterIndexes` may cover one of them.
    add_later_columns(db);
    // Relies on the migration: `idx_assets_timeline` names `taken_ym`, and
    // `idx_assets_archive_folder_key` names `archive_folder_id`. The first open that lacks an
    // index builds it from the whole table, which takes time in a large catalog; later opens find
    // it there.
    db.execute_batch(kLaterIndexes);
  });
  // Only the planner's choices depend on it.
  ignoring_failure([&] { measure_search_covering_index(db); });
}

}  // namespace grove
