/*
 * Stores one scanned file by the first of three answers that fits: the row at its place, a missing
 * asset with the same content, or a new row. Each change of content or place runs in one immediate
 * transaction, which the functions ending in _tx leave to their caller. Where a row exists
 * already, reindex_asset_fts runs before the row changes and insert_asset_fts_row after it, and
 * that order has to stay.
 */
#include "indexing/upsert.h"

#include "db/asset_paths.h"
#include "db/search_index.h"
#include "db/transaction.h"
#include "indexing/known_files.h"

namespace grove {
namespace {

/// What the catalog holds at a file's place.
struct StoredFile {
  AssetId id;
  std::int64_t file_size = 0;
  Epoch mtime_epoch = 0;
  std::string file_hash_partial;
  std::optional<FileIdentity> identity;
};

// Rows marked as missing are found as well, so a file that comes back to its old place meets its
// own asset and not a twin. The identity is read from column 4 onwards, so the order of the SELECT
// list matters.
std::optional<StoredFile> find_at_place(CatalogConnection& db, const ScannedFile& file) {
  constexpr const char* kLookup =
      "SELECT id, file_size, mtime_epoch, file_hash_partial, file_device, file_inode FROM assets "
      "WHERE root_id = ?1 AND rel_path = ?2";
  return db.query_row(kLookup, {file.root_id, file.rel_path}, [](const Row& row) {
    StoredFile stored;
    row.read_into(0, stored.id, stored.file_size, stored.mtime_epoch, stored.file_hash_partial);
    stored.identity = read_file_identity(row, 4);
    return stored;
  });
}

// Only missing rows qualify, so a copy of a file that is still present becomes an asset of its
// own. If assets 7 and 12 both match, 7 is taken; 12 stays missing and can serve the next file
// with that content.
std::optional<AssetId> find_missing_twin(CatalogConnection& db, const ScannedFile& file) {
  return db.query_value<AssetId>(
      "SELECT id FROM assets WHERE is_missing = 1 AND file_hash_partial = ?1 AND file_size = ?2 ORDER BY id LIMIT 1",
      {file.file_hash_partial, file.file_size});
}

// Also writes the search entry and the map point, so inserting and updating need no calls of their
// own for these. It must run after the assets row has its new values. Both halves of the statement
// share the numbered parameters: a new column in the middle shifts the numbers in both and the
// argument list.
void upsert_media_meta(CatalogConnection& db, AssetId id, const MediaMetadata& meta) {
  constexpr const char* kUpsert = R"(
    INSERT INTO media_meta (asset_id, width, height, duration_sec, video_codec, audio_codec, container_format,
                            is_interlaced, camera_make, camera_model, lens_model, iso, aperture, shutter_speed,
                            focal_length, lat, lon)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)
    ON CONFLICT (asset_id) DO UPDATE SET
      width = ?2, height = ?3, duration_sec = ?4, video_codec = ?5, audio_codec = ?6, container_format = ?7,
      is_interlaced = ?8, camera_make = ?9, camera_model = ?10, lens_model = ?11, iso = ?12, aperture = ?13,
      shutter_speed = ?14, focal_length = ?15, lat = ?16, lon = ?17)";
  db.execute(kUpsert, {id, meta.width, meta.height, meta.duration_sec, meta.video_codec, meta.audio_codec,
                       meta.container_format, meta.is_interlaced, meta.camera_make, meta.camera_model, meta.lens_model,
                       meta.iso, meta.aperture, meta.shutter_speed, meta.focal_length, meta.lat, meta.lon});
  insert_asset_fts_row(db, id);

  // The index holds boxes with a minimum and a maximum for each axis; a point is a box whose two
  // bounds are equal, hence each value twice. When either coordinate is lacking, the point of an
  // earlier version must go, or the map would go on finding the asset there.
  if (meta.lat && meta.lon) {
    db.execute("INSERT OR REPLACE INTO assets_gps_rtree VALUES (?1, ?2, ?2, ?3, ?3)", {id, meta.lat, meta.lon});
  } else {
    db.execute("DELETE FROM assets_gps_rtree WHERE asset_id = ?1", {id});
  }
}

// The assets row comes first because the others are stored under the id it yields.
AssetId insert_scanned_asset_tx(CatalogConnection& db, const ScannedFile& file) {
  constexpr const char* kInsert = R"(
    INSERT INTO assets (root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, mtime_epoch, media_type,
                        format_tag, is_legacy_video, taken_at_epoch, date_source)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12))";
  const MediaClass& media = file.media_class;
  const AssetId id = with_prefix("Asset einfügen Fehler: ", [&] {
    return db.insert<AssetId>(
        kInsert, {file.root_id, file.rel_path, file.rel_dir, file.file_name, file.file_hash_partial, file.file_size,
                  file.mtime_epoch, name_of(media.media_type), media.format_tag, media.is_legacy_video,
                  file.metadata.taken_at, file.metadata.date_source});
  });
  upsert_media_meta(db, id, file.metadata);
  store_file_identity(db, id, file.identity);
  return id;
}

/// A file that was only touched, restored or read from a mirror knows no more of its position than before, while the
/// user may have corrected it.
MediaMetadata metadata_to_store(CatalogConnection& db, const StoredFile& stored, const ScannedFile& file) {
  MediaMetadata meta = file.metadata;
  // `stored` was read before the row was updated, so it still has the old hash and size even
  // though the assets row already holds the new ones. If either differs the content is new, and
  // the file's own position counts.
  if (stored.file_hash_partial != file.file_hash_partial || stored.file_size != file.file_size) return meta;
  if (Statement row = db.prepare("SELECT lat, lon FROM media_meta WHERE asset_id = ?1", {stored.id}); row.step())
    row.read_into(0, meta.lat, meta.lon);
  return meta;
}

// The place itself is not written, since it is what found the row. SQLite works out all right-hand
// sides from the row as it was, so both IIF tests see the old date_source, whichever column is set
// first. Thumbnail and analysis flags fall even if only the time has changed.
void update_scanned_asset_tx(CatalogConnection& db, const StoredFile& stored, const ScannedFile& file) {
  constexpr const char* kUpdate = R"(
    UPDATE assets SET rel_dir = ?1, file_name = ?2, file_hash_partial = ?3, file_size = ?4, mtime_epoch = ?5,
                      media_type = ?6, format_tag = ?7, is_legacy_video = ?8, is_missing = 0, thumb_ready = 0,
                      taken_at_epoch = IIF(date_source = 'manual', taken_at_epoch, ?9),
                      date_source = IIF(date_source = 'manual', date_source, ?10), reread_date = 0
    WHERE id = ?11)";
  const MediaClass& media = file.media_class;
  reindex_asset_fts(db, stored.id);
  db.execute(kUpdate, {file.rel_dir, file.file_name, file.file_hash_partial, file.file_size, file.mtime_epoch,
                       name_of(media.media_type), media.format_tag, media.is_legacy_video, file.metadata.taken_at,
                       file.metadata.date_source, stored.id});
  db.execute("UPDATE ai_indexed SET faces_done = 0, semantic_done = 0 WHERE asset_id = ?1", {stored.id});
  store_file_identity(db, stored.id, file.identity);
  upsert_media_meta(db, stored.id, metadata_to_store(db, stored, file));
}

// Hash and size were the search key and need no writing, and the thumbnail flag, analysis flags
// and metadata stay as they are. Since upsert_media_meta is not called here, the search entry is
// put back by hand.
void relink_asset_tx(CatalogConnection& db, AssetId id, const ScannedFile& file) {
  constexpr const char* kRelink = R"(
    UPDATE assets SET root_id = ?1, rel_path = ?2, rel_dir = ?3, file_name = ?4, mtime_epoch = ?5, is_missing = 0
    WHERE id = ?6)";
  reindex_asset_fts(db, id);
  db.execute(kRelink, {file.root_id, file.rel_path, file.rel_dir, file.file_name, file.mtime_epoch, id});
  store_file_identity(db, id, file.identity);
  insert_asset_fts_row(db, id);
}

}  // namespace

UpsertOutcome upsert_scanned_asset(CatalogConnection& db, const ScannedFile& file) {
  if (const auto stored = find_at_place(db, file)) {
    // A new inode is a file written anew under the name, whatever its size and time say.
    if (stored->file_size == file.file_size && stored->mtime_epoch == file.mtime_epoch &&
        !is_other_file(stored->identity, file.identity)) {
      // The row may have been marked missing while its file was away, for instance on a drive that
      // was not connected.
      clear_asset_missing(db, stored->id);
      if (stored->identity != file.identity) store_file_identity(db, stored->id, file.identity);
      return {UpsertOutcome::Unchanged, stored->id};
    }
    // Equal size is not enough: 500 bytes at time 100 against 500 bytes at time 160 comes here and
    // is reported as updated.
    with_immediate_transaction(db, [&] { update_scanned_asset_tx(db, *stored, file); });
    return {UpsertOutcome::Updated, stored->id};
  }
  // Asked only when the place is free, because relinking moves the old row to this root and path.
  if (const auto twin = find_missing_twin(db, file)) {
    with_immediate_transaction(db, [&] { relink_asset_tx(db, *twin, file); });
    return {UpsertOutcome::Relinked, *twin};
  }
  return {UpsertOutcome::New, with_immediate_transaction(db, [&] { return insert_scanned_asset_tx(db, file); })};
}

}  // namespace grove
