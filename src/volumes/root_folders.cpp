/*
 * Links, changes and removes roots, together with the mirrors that say where else a root's files
 * lie. A root's own row names the location it is served from, and its mirror rows list that
 * location beside the others. Linking and adding a mirror both look up who owns a location before
 * they write, so one location does not end up under two roots. The functions that take a
 * connection expect the caller to hold it; the two that take the catalog lock it for single steps.
 */
#include "volumes/root_folders.h"

#include "db/search_index.h"
#include "db/transaction.h"
#include "volumes/root_guard.h"
#include "volumes/volume_sync.h"

namespace grove {
namespace {

/// The root that has a location among its mirrors.
struct LocationOwner {
  RootId root;
  std::string display_name;
  // True when the root's own row names this location too, false when it is only a mirror.
  bool is_served_from_there = false;
};

std::optional<LocationOwner> find_owner(CatalogConnection& db, const VolumeLocation& location) {
  constexpr const char* kOwner = R"(
    SELECT r.id, r.display_name, r.volume_uuid = m.volume_uuid AND r.rel_path = m.rel_path
    FROM root_folder_mirrors m JOIN root_folders r ON r.id = m.root_id WHERE m.volume_uuid = ?1 AND m.rel_path = ?2)";
  return db.query_row(kOwner, {location.volume.volume_uuid, location.rel_path}, [](const Row& row) {
    LocationOwner owner;
    row.read_into(0, owner.root, owner.display_name, owner.is_served_from_there);
    return owner;
  });
}

Root existing_root(CatalogConnection& db, RootId id) {
  std::optional<Root> root = get_root_folder(db, id);
  if (!root) throw root_missing_error();
  return std::move(*root);
}

void upsert_root_row(CatalogConnection& db, const VolumeLocation& location, const std::string& display_name,
                     const RootSettings& settings) {
  // A conflict updates the settings but not the name. Absent patterns are written as "[]", so
  // linking an existing root again without them clears its list, whereas `update_root_settings`
  // keeps it.
  constexpr const char* kUpsert = R"(
    INSERT INTO root_folders (volume_uuid, rel_path, display_name, read_only, xmp_mode, exclude_patterns)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6)
    ON CONFLICT (volume_uuid, rel_path) DO UPDATE SET read_only = ?4, xmp_mode = ?5, exclude_patterns = ?6)";
  const std::string patterns = settings.exclude_patterns ? to_json(*settings.exclude_patterns) : "[]";
  db.execute(kUpsert, {location.volume.volume_uuid, location.rel_path, display_name, settings.read_only,
                       settings.xmp_mode, patterns});
}

void insert_mirror_row(CatalogConnection& db, RootId root, const VolumeLocation& location, bool is_primary) {
  db.execute("INSERT INTO root_folder_mirrors (root_id, volume_uuid, rel_path, is_primary) VALUES (?1, ?2, ?3, ?4)",
             {root, location.volume.volume_uuid, location.rel_path, is_primary});
}

void add_mirror(CatalogConnection& db, RootId root, const VolumeLocation& location) {
  if (!root_exists(db, root)) fail("Verknüpfter Ordner nicht gefunden.");
  // Asked beforehand so that the refusal can name the owner, and tell a repeated mirror from one
  // that belongs to another root.
  if (const auto owner = find_owner(db, location)) {
    if (owner->root == root)
      fail("Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.");
    fail("Dieses Verzeichnis ist bereits mit dem Ordner „{}“ verknüpft.", owner->display_name);
  }
  insert_volume(db, location.volume);
  with_prefix("Spiegel-Laufwerk speichern fehlgeschlagen: ", [&] { insert_mirror_row(db, root, location, false); });
}

RootId remove_mirror(CatalogConnection& db, MirrorId id) {
  const auto root = db.query_value<RootId>("SELECT root_id FROM root_folder_mirrors WHERE id = ?1", {id});
  if (!root) fail("Spiegel-Eintrag nicht gefunden.");
  // The count still includes the row about to go, so 1 means that it is the last.
  if (db.query_value<int>("SELECT COUNT(*) FROM root_folder_mirrors WHERE root_id = ?1", {*root}) < 2)
    fail("Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.");

  // Run after every removal, whichever row went. With mirrors 3 (primary), 5 and 8, removing 3
  // leaves two rows at 0, and the lower id, 5, is promoted. Removing 8 instead finds 3 sorted
  // first by its flag and sets what is already set.
  constexpr const char* kKeepOnePrimary = R"(
    UPDATE root_folder_mirrors SET is_primary = 1
    WHERE id = (SELECT id FROM root_folder_mirrors WHERE root_id = ?1 ORDER BY is_primary DESC, id LIMIT 1))";
  // One transaction, so that no reader finds the root without a primary between the two steps.
  with_immediate_transaction(db, [&] {
    db.execute("DELETE FROM root_folder_mirrors WHERE id = ?1", {id});
    db.execute(kKeepOnePrimary, {*root});
  });
  return *root;
}

void tidy_persons(CatalogConnection& db) {
  constexpr const char* kRemoveFaceless =
      "DELETE FROM persons WHERE NOT EXISTS (SELECT 1 FROM face_detections WHERE person_id = persons.id)";
  constexpr const char* kReplaceLostCovers = R"(
    UPDATE persons SET cover_face_id = (SELECT MIN(id) FROM face_detections WHERE person_id = persons.id)
    WHERE cover_face_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM face_detections WHERE id = persons.cover_face_id))";
  // The order matters: once persons without a face are gone, MIN(id) finds a new cover for each
  // who has lost one. A failed step is passed over, so that this upkeep does not stop the removal
  // of a root.
  for (const char* step : {kRemoveFaceless, kReplaceLostCovers}) ignoring_failure([&] { db.execute(step); });
}

}  // namespace

Failure root_missing_error() {
  return Failure("Root-Ordner nicht gefunden");
}

Root link_root_location(CatalogConnection& db, const VolumeLocation& location, const std::string& display_name,
                        const RootSettings& settings) {
  insert_volume(db, location.volume);
  // Looked up before the upsert, as the answer decides both the refusal here and whether a mirror
  // row is needed below. An owner that passes is the root already at this location.
  const auto owner = find_owner(db, location);
  if (owner && !owner->is_served_from_there) {
    fail("Dieser Ordner ist bereits als Spiegel-/Backup-Laufwerk mit „{}“ verknüpft (keine Duplikate nötig).",
         owner->display_name);
  }

  with_prefix("Ordner verknüpfen fehlgeschlagen: ", [&] { upsert_root_row(db, location, display_name, settings); });
  // Read back by location, since the upsert may have updated an older row instead of inserting
  // one.
  const auto id = db.query_value<RootId>("SELECT id FROM root_folders WHERE volume_uuid = ?1 AND rel_path = ?2",
                                         {location.volume.volume_uuid, location.rel_path});
  // Should this fail, the next start adds the row.
  if (id && !owner) ignoring_failure([&] { insert_mirror_row(db, *id, location, true); });

  std::optional<Root> root = id ? get_root_folder(db, *id) : std::nullopt;
  if (!root) fail("Root-Ordner nach Einfügen nicht gefunden");
  return std::move(*root);
}

Root update_root_settings(CatalogConnection& db, RootId id, const RootSettings& settings) {
  // A null ?4 leaves the stored patterns alone, while an empty list arrives as "[]" and clears
  // them. An unknown id updates no row, and the read that follows then throws
  // `root_missing_error`.
  constexpr const char* kUpdate = R"(
    UPDATE root_folders SET read_only = ?2, xmp_mode = ?3, exclude_patterns = COALESCE(?4, exclude_patterns)
    WHERE id = ?1)";
  std::optional<std::string> patterns;
  if (settings.exclude_patterns) patterns = to_json(*settings.exclude_patterns);
  db.execute(kUpdate, {id, settings.read_only, settings.xmp_mode, patterns});
  return existing_root(db, id);
}

RemovedContent delete_root_folder(CatalogConnection& db, RootId id) {
  RemovedContent content;
  // Collected before the deletion, after which these queries would find nothing. A failure here
  // does not stop the removal; the lists then come back empty or without the faces.
  ignoring_failure([&] {
    content.assets = db.query_values<AssetId>("SELECT id FROM assets WHERE root_id = ?1", {id});
    content.faces = db.query_values<FaceId>(
        "SELECT f.id FROM face_detections f JOIN assets a ON a.id = f.asset_id WHERE a.root_id = ?1", {id});
  });
  // The location index is cleared while the assets are still there, because its subquery finds
  // them by root. Persons are tidied last, when the root's faces no longer count.
  with_immediate_transaction(db, [&] {
    remove_root_from_fts(db, id);
    db.execute("DELETE FROM assets_gps_rtree WHERE asset_id IN (SELECT id FROM assets WHERE root_id = ?1)", {id});
    db.execute("DELETE FROM root_folders WHERE id = ?1", {id});
    tidy_persons(db);
  });
  return content;
}

Root insert_root_mirror(Catalog& catalog, RootId root, const VolumeLocation& location) {
  // Each lock lasts for one statement, so none is held while the activation asks the disks. The
  // root is read anew at the end, since activation may have changed it; if it was removed in
  // between, this throws `root_missing_error`.
  add_mirror(*catalog.lock(), root, location);
  activate_reachable_mirrors(catalog);
  return existing_root(*catalog.lock(), root);
}

Root delete_root_mirror(Catalog& catalog, MirrorId id) {
  const RootId root = remove_mirror(*catalog.lock(), id);
  activate_reachable_mirrors(catalog);
  return existing_root(*catalog.lock(), root);
}

}  // namespace grove
