#include "organise/sidecars.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>

#include "db/asset_flags.h"
#include "db/asset_paths.h"
#include "db/assets.h"
#include "db/roots.h"
#include "db/tags.h"
#include "db/transaction.h"
#include "organise/asset_turns.h"
#include "platform/files.h"
#include "volumes/read_only_roots.h"
#include "volumes/root_guard.h"
#include "xmp/sidecar_file.h"

namespace grove {
namespace {

/// Deeper than any keyword list that people keep.
constexpr std::size_t kDeepestSidecarTag = 64;
/// More tags than people give a photo, each level counted as the tag it is. A sidecar that names more is another
/// program's work: 20,000 keywords of 64 levels would add more than a million tags to the catalog.
constexpr std::size_t kMostSidecarTags = 5'000;
/// Tag levels stored in one transaction, about 40 ms: as long as a rating waits for an import.
constexpr std::size_t kTagLevelsPerStep = 2'000;
constexpr std::chrono::milliseconds kPauseBetweenSteps{1};

struct WriteBack {
  Path root_folder;
  Path rel_path;
  SidecarData data;
  std::vector<RootLocation> read_only_roots;
  std::optional<FileIdentity> identity;
};

std::optional<WriteBack> plan_write_back(CatalogConnection& db, const MountTable& mounts, AssetId id) {
  const auto assets = select_assets(db, "WHERE a.id = ?1 AND r.xmp_mode = 'read_write'", {id});
  if (assets.empty() || assets[0].read_only || !assets[0].is_online) return std::nullopt;

  const Asset& asset = assets[0];
  // Another card in the same slot has files of the same names.
  auto root_folder = mounted_root_folder(db, mounts, asset.root_id);
  if (!root_folder) return std::nullopt;

  WriteBack plan{
      std::move(*root_folder), asset.rel_path, {{}, asset.color_label, asset.rating}, list_read_only_roots(db)};
  for (const Tag& tag : fetch_asset_tags(db, id)) plan.data.tags.push_back(tag.full_path);
  plan.identity = select_file_identity(db, id);
  return plan;
}

struct AssetPath {
  AssetId id;
  std::string rel_path;
  std::optional<FileIdentity> identity;
};

std::vector<AssetPath> collect_asset_path_rows(CatalogConnection& db, RootId root) {
  return db.query_rows("SELECT id, rel_path, file_device, file_inode FROM assets WHERE root_id = ?1 AND is_missing = 0",
                       {root}, [](const Row& row) {
                         return AssetPath{row.get<AssetId>(0), row.get<std::string>(1), read_file_identity(row, 2)};
                       });
}

struct ImportEntry {
  AssetId id;
  SidecarData data;
  std::size_t tag_levels = 0;
};

/// What a sidecar adds, without the tags we never take. Fails for one beyond the bounds, naming it.
ImportEntry take_import_entry(AssetId id, SidecarData data, const Path& sidecar) {
  ImportEntry entry{id, std::move(data)};
  // Each level becomes a tag that is named by all above it, so a stranger's path of thousands would fill the disk.
  std::erase_if(entry.data.tags, [](const std::string& tag) { return count_tag_levels(tag) > kDeepestSidecarTag; });
  for (const std::string& tag : entry.data.tags) entry.tag_levels += count_tag_levels(tag);
  if (entry.tag_levels > kMostSidecarTags)
    fail("Die XMP-Datei nennt mehr als {} Schlagwörter und wird nicht übernommen: {}", kMostSidecarTags,
         sidecar.native());
  return entry;
}

/// The asset's sidecar, beside its file as the root's folder reaches it. None without one that the import takes:
/// gone, unreadable, a link, another file at the photo's place, or beyond the bounds.
std::optional<ImportEntry> read_import_entry(const Path& root_folder, const AssetPath& asset) {
  return ignoring_failure([&]() -> std::optional<ImportEntry> {
           const auto photo = reach_catalogued_file(root_folder, asset.rel_path, asset.identity);
           auto data = photo ? read_sidecar(photo->folder, photo->name) : std::nullopt;
           if (!data) return std::nullopt;
           return take_import_entry(asset.id, std::move(*data), photo->path());
         })
      .value_or(std::nullopt);
}

/// An asset whose sidecar waits to be written has an entry of its own, whose value counts its changes.
void keep_waiting(CatalogConnection& db, AssetId id) {
  db.execute(R"sql(
    INSERT INTO app_meta (key, value) SELECT 'sidecar:' || id, '0' FROM assets WHERE id = ?1
    ON CONFLICT (key) DO UPDATE SET value = CAST(value AS INTEGER) + 1)sql",
             {id});
}

std::optional<std::string> waiting_turn(CatalogConnection& db, AssetId id) {
  return db.query_value<std::string>("SELECT value FROM app_meta WHERE key = 'sidecar:' || ?1", {id});
}

/// A change made since `turn` was read waits for a write of its own.
void stop_waiting(CatalogConnection& db, AssetId id, const std::string& turn) {
  db.execute("DELETE FROM app_meta WHERE key = 'sidecar:' || ?1 AND value = ?2", {id, turn});
}

bool keeps_sidecar(CatalogConnection& db, AssetId id) {
  return db
      .prepare(
          "SELECT 1 FROM assets a JOIN root_folders r ON r.id = a.root_id "
          "WHERE a.id = ?1 AND r.xmp_mode = 'read_write'",
          {id})
      .step();
}

void apply_sidecar_to_asset(CatalogConnection& db, AssetId id, const SidecarData& data) {
  if (data.rating) ignoring_failure([&] { update_asset_rating(db, id, *data.rating); });
  if (data.color_label) ignoring_failure([&] { update_asset_color_label(db, id, data.color_label); });
  for (const std::string& tag : data.tags) ignoring_failure([&] { assign_tag_to_asset(db, {&id, 1}, tag); });
}

/// The first of the entries that one transaction stores: whole sidecars, at least one.
std::span<const ImportEntry> next_import_step(std::span<const ImportEntry> entries) {
  std::size_t count = 0;
  for (std::size_t levels = 0; count < entries.size() && (count == 0 || levels < kTagLevelsPerStep); ++count)
    levels += entries[count].tag_levels + 1;
  return entries.first(count);
}

}  // namespace

std::optional<Path> write_asset_sidecar(Catalog& catalog, const MountTable& mounts, AssetId id, SweptFolders* swept) {
  // From reading the catalog to replacing the file, so that the last to write has seen the last change, and the
  // file is where the catalog has it.
  static std::mutex one_at_a_time;
  const std::lock_guard one(one_at_a_time);
  const AssetTurns::Turn turn(asset_turns(), id);

  const auto plan = plan_write_back(*catalog.lock(), mounts, id);
  if (!plan) return std::nullopt;

  // Through the folder that was checked, since another program may lead its path elsewhere. Another program's photo
  // saved under the name gets no sidecar of ours, nor does a photo on a disk mounted over the folder.
  const auto reach = [&] { return reach_catalogued_file(plan->root_folder, plan->rel_path, plan->identity); };
  const auto media_file = ignoring_failure(reach).value_or(std::nullopt);
  if (!media_file || ReadOnlyRoots(plan->read_only_roots).holding(media_file->path().lexically_normal()))
    return std::nullopt;
  const OpenFolder& folder = media_file->folder;
  if (swept) {
    const auto identity = folder.status(".");
    if (identity && swept->insert(identity->identity).second) remove_abandoned_sidecar_files(folder);
  }
  // Beyond the bounds, only a sidecar whose tags the catalog holds all of loses none by the merge, as one that this
  // write-back wrote for a photo given thousands.
  const auto vet = [&](const SidecarData& held, const Path& sidecar) {
    const std::set<std::string_view> known(plan->data.tags.begin(), plan->data.tags.end());
    if (!std::ranges::all_of(held.tags, [&](const std::string& tag) { return known.contains(tag); }))
      take_import_entry(id, held, sidecar);
  };
  return write_sidecar_file(folder, media_file->name, plan->data, vet);
}

void SidecarWriteBack::write_after(std::span<const AssetId> ids,
                                   const std::function<void(CatalogConnection&)>& change) {
  {
    const auto db = catalog_.lock();
    with_immediate_transaction(*db, [&] {
      change(*db);
      for (const AssetId id : ids) keep_waiting(*db, id);
    });
  }
  write_later(ids);
}

void SidecarWriteBack::take_up_waiting() {
  write_later(catalog_.lock()->query_values<AssetId>(
      "SELECT CAST(substr(key, 9) AS INTEGER) FROM app_meta WHERE key GLOB 'sidecar:*'"));
}

void SidecarWriteBack::write_later(std::span<const AssetId> ids) {
  const auto queue = queue_.lock();
  for (const AssetId id : ids) {
    if (queue->waiting_ids.insert(id).second) queue->waiting.push_back(id);
  }
  if (queue->writing || queue->waiting.empty()) return;
  queue->writing = true;
  try {
    // Not stopped by closing: a rating that was answered must reach its sidecar.
    jobs_.spawn("sidecars", [this](const std::stop_token&) { write_waiting(); });
  } catch (...) {
    queue->writing = false;
    throw;
  }
}

void SidecarWriteBack::write_waiting() {
  while (true) {
    AssetId id{};
    {
      const auto queue = queue_.lock();
      if (queue->waiting.empty()) {
        queue->writing = false;
        return;
      }
      id = queue->waiting.front();
      queue->waiting.pop_front();
      queue->waiting_ids.erase(id);
    }
    write_one(id);
  }
}

void SidecarWriteBack::write_one(AssetId id) {
  ignoring_failure([&] {
    const auto turn = waiting_turn(*catalog_.lock(), id);
    // Written already: it was taken up again while it was being written.
    if (!turn) return;
    const bool written = write_asset_sidecar(catalog_, mounts_, id, &swept_).has_value();
    // Unwritten, it waits for its volume, for leave to write, or for the file to be found where the catalog has it.
    const auto db = catalog_.lock();
    if (written || !keeps_sidecar(*db, id)) stop_waiting(*db, id, *turn);
  });
}

std::size_t import_xmp_sidecars(Catalog& catalog, const MountTable& mounts, RootId id, const std::stop_token& stop) {
  std::optional<Path> root_folder;
  std::vector<AssetPath> assets;
  {
    const auto db = catalog.lock();
    const auto root = get_root_folder(*db, id);
    if (!root) fail("Ordner nicht gefunden");
    if (!root->is_online || root->xmp_mode == "off") return 0;
    // While a volume is away, its path may lead to another disk's files.
    root_folder = mounted_root_folder(*db, mounts, id);
    if (!root_folder) return 0;
    assets = collect_asset_path_rows(*db, id);
  }

  std::vector<ImportEntry> entries;
  for (const AssetPath& asset : assets) {
    if (stop.stop_requested()) return 0;
    if (auto entry = read_import_entry(*root_folder, asset)) entries.push_back(std::move(*entry));
  }

  // In steps, with the catalog free between them: thousands of sidecars may take seconds to store.
  std::size_t applied = 0;
  for (std::span<const ImportEntry> rest = entries; !rest.empty() && !stop.stop_requested();) {
    const std::span<const ImportEntry> step = next_import_step(rest);
    {
      const auto db = catalog.lock();
      with_immediate_transaction(*db, [&] {
        for (const ImportEntry& entry : step) apply_sidecar_to_asset(*db, entry.id, entry.data);
      });
    }
    applied += step.size();
    rest = rest.subspan(step.size());
    // The lock goes to no one in particular: without a pause this thread would take it again before a command that
    // waits for it has woken up.
    if (!rest.empty()) std::this_thread::sleep_for(kPauseBetweenSteps);
  }
  return applied;
}

}  // namespace grove
