/*
 * Compares the volumes stored in the catalog with those detected now, updates their rows, and
 * points roots at a mirror that can be reached. The mirrors come last because their choice relies
 * on the online flags that the first step has just written. The lock is released while disks and
 * servers are asked, so rows may change between two steps, and the writes look them up again by
 * id. The updates skip rows that already hold the wanted values, so that the answers tell of real
 * changes.
 */
#include "volumes/volume_sync.h"

#include <algorithm>
#include <map>

#include "db/transaction.h"
#include "platform/files.h"

namespace grove {
namespace {

/// Older catalogs know some drives by a GUID path, which no drive is detected as any more.
constexpr std::string_view kGuidPathPrefix = R"(\\?\Volume{)";

std::vector<VolumeInfo> read_stored_volumes(CatalogConnection& db) {
  return db.query_rows("SELECT volume_uuid, label, last_mount_path, is_online FROM volumes", {}, [](const Row& row) {
    VolumeInfo volume;
    row.read_into(0, volume.volume_uuid, volume.label, volume.mount_path, volume.is_online);
    return volume;
  });
}

/// Of several mounts of one volume, the one that the catalog already uses wins.
const VolumeInfo* find_by_identity(const std::vector<VolumeInfo>& detected, const VolumeInfo& stored) {
  const VolumeInfo* found = nullptr;
  for (const VolumeInfo& volume : detected) {
    // The first match is kept until one at the stored path turns up. Stored at "/mnt/b" and
    // detected at "/mnt/a" and "/mnt/b", the volume stays at "/mnt/b" instead of jumping to the
    // first.
    if (volume.volume_uuid == stored.volume_uuid && (!found || volume.mount_path == stored.mount_path)) found = &volume;
  }
  return found;
}

const VolumeInfo* find_successor(const std::vector<VolumeInfo>& detected, const VolumeInfo& stored) {
  // Such an identity matches nothing detected, which leaves the mount path to recognize the drive
  // by. For other identities, a different volume at the same path is simply a different volume.
  if (!stored.volume_uuid.starts_with(kGuidPathPrefix)) return nullptr;
  // Appending an empty part gives both sides a trailing separator, so "/mnt/x" equals "/mnt/x/".
  const auto found = std::ranges::find(detected, stored.mount_path / "",
                                       [](const VolumeInfo& volume) { return volume.mount_path / ""; });
  return found == detected.end() ? nullptr : &*found;
}

/// Moves the roots and mirrors of an old identity to the new one. False if that has a row already, or on failure.
bool carry_over(CatalogConnection& db, const std::string& old_uuid, const VolumeInfo& successor) {
  const auto move_rows = [&] {
    if (db.query_value<bool>("SELECT 1 FROM volumes WHERE volume_uuid = ?1", {successor.volume_uuid})) return false;
    // The new row comes before the updates and the old one goes after them, so that roots and
    // mirrors name an existing volume at each step.
    insert_volume(db, successor);
    const SqlParameters identities{successor.volume_uuid, old_uuid};
    db.execute("UPDATE root_folders SET volume_uuid = ?1 WHERE volume_uuid = ?2", identities);
    db.execute("UPDATE root_folder_mirrors SET volume_uuid = ?1 WHERE volume_uuid = ?2", identities);
    db.execute("DELETE FROM volumes WHERE volume_uuid = ?1", {old_uuid});
    return true;
  };
  // A failure gives an empty optional and so false, as does an identity that is taken. The caller
  // then keeps the old row in use.
  return ignoring_failure([&] { return with_immediate_transaction(db, move_rows); }).value_or(false);
}

// `volume_uuid` is the stored identity and may differ from that of `mounted`, when a drive has to
// stay under its old one. The NOT clause passes over a row that is already right, so a count above
// zero means a change.
bool mark_online(CatalogConnection& db, const std::string& volume_uuid, const VolumeInfo& mounted) {
  constexpr const char* kUpdate = R"(
    UPDATE volumes SET label = ?2, last_mount_path = ?3, is_online = 1
    WHERE volume_uuid = ?1 AND NOT (label = ?2 AND last_mount_path = ?3 AND is_online))";
  return db.execute(kUpdate, {volume_uuid, mounted.label, mounted.mount_path.native()}) > 0;
}

// Label and mount path keep their last values; the path is needed to recognize the volume when it
// comes back.
bool mark_offline(CatalogConnection& db, const std::string& volume_uuid) {
  return db.execute("UPDATE volumes SET is_online = 0 WHERE volume_uuid = ?1 AND is_online", {volume_uuid}) > 0;
}

bool reconcile(Catalog& catalog, const VolumeInfo& stored, const std::vector<VolumeInfo>& detected) {
  const VolumeInfo* mounted = find_by_identity(detected, stored);
  // A share may still be in the mount table when its server is gone, so it is asked, before the
  // lock is taken. One that does not answer has no successor either and ends up offline below.
  if (mounted && (!is_network_share(stored.volume_uuid) || remote_path_exists(mounted->mount_path)))
    return mark_online(*catalog.lock(), stored.volume_uuid, *mounted);

  const auto db = catalog.lock();
  // The old row is marked online only if its roots could not be carried over.
  if (const VolumeInfo* successor = find_successor(detected, stored))
    return carry_over(*db, stored.volume_uuid, *successor) || mark_online(*db, stored.volume_uuid, *successor);
  return mark_offline(*db, stored.volume_uuid);
}

struct MirrorChoice {
  MirrorId id;
  std::string volume_uuid;
  bool is_online = false;
  Path folder;

  bool is_reachable() const {
    // The flag is tested first, so that no disk or server is asked about an offline volume.
    return is_online && (is_network_share(volume_uuid) ? remote_path_exists(folder) : path_exists(folder));
  }
};

std::map<RootId, std::vector<MirrorChoice>> read_mirrors_by_root(CatalogConnection& db) {
  constexpr const char* kMirrors = R"(
    SELECT m.root_id, m.id, m.volume_uuid, v.is_online, v.last_mount_path, m.rel_path
    FROM root_folder_mirrors m JOIN volumes v ON v.volume_uuid = m.volume_uuid ORDER BY m.is_primary DESC, m.id)";
  const auto rows = db.query_rows(kMirrors, {}, [](const Row& row) {
    MirrorChoice mirror{.folder = join_rel_path(row.get<Path>(4), row.get<std::string_view>(5))};
    row.read_into(1, mirror.id, mirror.volume_uuid, mirror.is_online);
    return std::pair(row.get<RootId>(0), mirror);
  });
  std::map<RootId, std::vector<MirrorChoice>> mirrors;
  // Appending keeps the query's order, primary first. A root without mirrors gets no entry, so the
  // lists here are never empty, which the choice relies on.
  for (const auto& [root, mirror] : rows) mirrors[root].push_back(mirror);
  return mirrors;
}

MirrorId choose_mirror(const std::vector<MirrorChoice>& mirrors) {
  // With nothing to choose from, no disk needs to be asked.
  if (mirrors.size() == 1) return mirrors.front().id;
  // With A offline, B online without its folder and C online with it, C is chosen. If C lacks its
  // folder too, it is B, the first online.
  auto chosen = std::ranges::find_if(mirrors, &MirrorChoice::is_reachable);
  if (chosen == mirrors.end()) chosen = std::ranges::find_if(mirrors, &MirrorChoice::is_online);
  return chosen == mirrors.end() ? mirrors.front().id : chosen->id;
}

/// Goes by the mirror's row, which may have been removed since it was chosen.
bool activate_mirror(CatalogConnection& db, MirrorId mirror) {
  // A mirror that is gone joins no row and changes nothing. The comparison at the end leaves out a
  // root that already points there.
  constexpr const char* kRepoint = R"(
    UPDATE root_folders AS r SET volume_uuid = m.volume_uuid, rel_path = m.rel_path FROM root_folder_mirrors m
    WHERE m.id = ?1 AND r.id = m.root_id AND (r.volume_uuid, r.rel_path) != (m.volume_uuid, m.rel_path))";
  return with_prefix("Spiegel-Laufwerk aktivieren fehlgeschlagen: ",
                     [&] { return db.execute(kRepoint, {mirror}) > 0; });
}

}  // namespace

void insert_volume(CatalogConnection& db, const VolumeInfo& volume) {
  constexpr const char* kUpsert = R"(
    INSERT INTO volumes (volume_uuid, label, last_mount_path, is_online) VALUES (?1, ?2, ?3, ?4)
    ON CONFLICT (volume_uuid) DO UPDATE SET label = ?2, last_mount_path = ?3, is_online = ?4)";
  with_prefix("Volume speichern Fehler: ", [&] {
    db.execute(kUpsert, {volume.volume_uuid, volume.label, volume.mount_path.native(), volume.is_online});
  });
}

bool sync_volumes(Catalog& catalog, const std::vector<VolumeInfo>& detected) {
  const std::vector<VolumeInfo> stored = read_stored_volumes(*catalog.lock());
  bool changed = false;
  // Written with |= because || would stop reconciling after the first change.
  for (const VolumeInfo& volume : stored) changed |= reconcile(catalog, volume, detected);
  // The call stands first, as it would be skipped after `changed ||` just when volumes have
  // changed.
  return activate_reachable_mirrors(catalog) || changed;
}

bool activate_reachable_mirrors(Catalog& catalog) {
  const auto mirrors_by_root = read_mirrors_by_root(*catalog.lock());
  bool changed = false;
  for (const auto& [root, mirrors] : mirrors_by_root) {
    const MirrorId chosen = choose_mirror(mirrors);
    // Locked anew for each root, since choosing may wait for a disk or server.
    changed |= activate_mirror(*catalog.lock(), chosen);
  }
  return changed;
}

}  // namespace grove
