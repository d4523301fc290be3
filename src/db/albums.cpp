/*
 * Keeps albums in the catalog. Plain albums, smart albums and folders share one table, and a row's
 * flags decide how it is read and how its assets are counted. Names and parents are checked before
 * a write, so a refused request changes nothing. Creating, renaming and moving end by loading the
 * album again, so the caller gets what the catalog now holds, count included.
 */
#include "db/albums.h"

#include "base/text.h"
#include "db/asset_batch.h"
#include "db/asset_query.h"
#include "db/folder_cycles.h"
#include "db/smart_albums.h"

namespace grove {
namespace {

// The result is a view into the caller's text, not a copy, so that text must outlive it.
std::string_view checked_name(std::string_view name) {
  const std::string_view trimmed = trim(name);
  if (trimmed.empty()) fail("Albumname darf nicht leer sein.");
  return trimmed;
}

void ensure_album_folder(CatalogConnection& db, AlbumId id) {
  // An unknown id gives an empty optional, which differs from 1 just as a plain album's 0 does, so
  // one comparison refuses both.
  if (db.query_value<std::int64_t>("SELECT is_folder FROM albums WHERE id = ?1", {id}) != 1)
    fail("Alben können nur in einer Album-Mappe abgelegt werden.");
}

Album read_album_row(const Row& row) {
  Album album;
  std::optional<std::string> rules;
  row.read_into(0, album.id, album.name, album.parent_id, album.is_folder, album.is_smart, rules, album.created_at);
  // The folder flag wins when a row carries both.
  album.is_smart = album.is_smart && !album.is_folder;
  // Rules that cannot be parsed leave smart_rules empty instead of failing the load, so one
  // damaged row does not take down the whole album list.
  if (album.is_smart && rules) album.smart_rules = ignoring_failure([&] { return parse_smart_album_rules(*rules); });
  return album;
}

std::int64_t count_assets(CatalogConnection& db, const Album& album) {
  // CROSS JOIN fixes the order: from the album's few members, never from the library's many assets.
  constexpr const char* kMembers = R"(
    SELECT COUNT(*) FROM album_assets member CROSS JOIN assets a ON a.id = member.asset_id
    WHERE member.album_id = ?1 AND a.is_missing = 0 AND a.is_archived = 0)";
  if (album.is_folder) return 0;
  // A smart album has its total worked out by the asset query, which is given nothing but the
  // album's id.
  if (album.is_smart) return run_asset_query(db, {.album_id = album.id}).total;
  return db.query_value<std::int64_t>(kMembers, {album.id}).value_or(0);
}

// Turns an absent album into a failure. An UPDATE for an unknown id changes no row and raises no
// error, so this is where renaming or moving such an album fails.
Album read_back(CatalogConnection& db, AlbumId id, std::string_view when_absent = "Album nicht gefunden") {
  std::optional<Album> album = load_album_with_count(db, id);
  if (!album) fail("{}", when_absent);
  return *album;
}

}  // namespace

std::vector<Album> list_albums(CatalogConnection& db) {
  constexpr const char* kIds = "SELECT id FROM albums ORDER BY is_folder DESC, is_smart DESC, name COLLATE NOCASE";
  std::vector<Album> albums;
  // All ids are read first, in display order, and each album is then loaded with its own queries.
  // An id that no longer has a row is skipped.
  for (const AlbumId id : db.query_values<AlbumId>(kIds)) {
    if (auto album = load_album_with_count(db, id)) albums.push_back(std::move(*album));
  }
  return albums;
}

std::optional<Album> load_album_with_count(CatalogConnection& db, AlbumId id) {
  constexpr const char* kAlbum =
      "SELECT id, name, parent_id, is_folder, is_smart, smart_rules_json, created_at FROM albums WHERE id = ?1";
  std::optional<Album> album = db.query_row(kAlbum, {id}, read_album_row);
  // The album is returned even when counting fails.
  if (album) ignoring_failure([&] { album->asset_count = count_assets(db, *album); });
  return album;
}

Album insert_album(CatalogConnection& db, const CreateAlbumRequest& request) {
  constexpr const char* kInsert = R"(
    INSERT INTO albums (name, parent_id, is_folder, is_smart, smart_rules_json, created_at)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6))";
  const std::string_view name = checked_name(request.name);
  if (request.parent_id) ensure_album_folder(db, *request.parent_id);

  // A request that asks for both becomes a folder, and its rules are dropped: the column then gets
  // NULL.
  const bool is_smart = request.is_smart && !request.is_folder;
  std::optional<std::string> rules;
  // A smart album sent without rules stores the default ones, so its column still holds JSON.
  if (is_smart) rules = to_json(request.smart_rules.value_or(SmartAlbumRules()));

  const auto id =
      db.insert<AlbumId>(kInsert, {name, request.parent_id, request.is_folder, is_smart, rules, now_epoch()});
  return read_back(db, id, "Album nach Erstellen nicht gefunden");
}

Album update_album_name(CatalogConnection& db, AlbumId id, std::string_view name) {
  db.execute("UPDATE albums SET name = ?1 WHERE id = ?2", {checked_name(name), id});
  return read_back(db, id);
}

Album move_album(CatalogConnection& db, AlbumId id, std::optional<AlbumId> parent) {
  if (parent) {
    if (parent == id) fail("Eine Mappe kann nicht ihr eigenes Unterelement sein.");
    ensure_album_folder(db, *parent);
    // If B lies inside A, moving A into B would make a ring that no longer hangs from the top
    // level. The database would accept such an UPDATE, so the check must come first.
    if (would_close_cycle(db, "albums", id.value, parent->value)) fail("Zyklische Mappen-Hierarchie nicht erlaubt.");
  }
  db.execute("UPDATE albums SET parent_id = ?1 WHERE id = ?2", {parent, id});
  return read_back(db, id);
}

void delete_album(CatalogConnection& db, AlbumId id) {
  db.execute("DELETE FROM albums WHERE id = ?1", {id});
}

std::int64_t insert_album_assets(CatalogConnection& db, AlbumId id, std::span<const AssetId> assets) {
  // Selecting from both tables yields no row when either id is unknown, and an existing membership
  // is ignored. Of three assets, one new, one already a member and one unknown, the answer is 1.
  constexpr const char* kAdd = R"(
    INSERT OR IGNORE INTO album_assets (asset_id, album_id)
    SELECT assets.id, albums.id FROM assets, albums WHERE assets.id = ?1 AND albums.id = ?2)";
  return execute_for_each_asset(db, kAdd, assets, {id});
}

void remove_album_assets(CatalogConnection& db, AlbumId id, std::span<const AssetId> assets) {
  execute_for_each_asset(db, "DELETE FROM album_assets WHERE asset_id = ?1 AND album_id = ?2", assets, {id});
}

}  // namespace grove
