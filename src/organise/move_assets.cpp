#include "organise/move_assets.h"

#include <algorithm>
#include <cerrno>

#include "base/scope_exit.h"
#include "base/text.h"
#include "db/asset_paths.h"
#include "organise/relocation.h"
#include "organise/typed_names.h"
#include "platform/folder_walk.h"
#include "platform/pending_file.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

constexpr std::string_view kCreationFailed = "Zielverzeichnis erstellen fehlgeschlagen: ";

struct Target {
  Root root;
  /// The real location.
  Path folder;
  /// As a scan would name that folder, or the watcher would add every moved file a second time.
  Path rel_dir;
};

/// The target folder, held open once it is made.
struct OpenTarget {
  const Target& target;
  OpenFolder folder;
};

Root look_up_target_root(CatalogConnection& db, RootId id) {
  ensure_root_writable(db, id);
  auto root = get_uncounted_root_folder(db, id);
  if (!root) fail("Ziel-Ordner nicht gefunden");
  return std::move(*root);
}

void ensure_online(const MountTable& mounts, const Root& root) {
  if (!root.is_online || !is_root_mounted(mounts, root)) fail("Ziel-Laufwerk ist offline.");
}

/// A file system that ignores case finds an existing folder under any spelling, but lists only one.
Path spelled_as_listed(const Path& parent, const std::string& name) {
  const auto names = ignoring_failure([&] { return list_folder(parent); });
  if (!names || std::ranges::count(*names, name) > 0) return parent / name;
  const auto listed =
      std::ranges::find_if(*names, [&](const std::string& other) { return to_lower(other) == to_lower(name); });
  return parent / (listed == names->end() ? name : *listed);
}

Path sub_folder(const Path& parent, const std::string& name) {
  if (path_exists(parent / name)) return normalize_path(spelled_as_listed(parent, name));
  if (!is_portable_name(name)) fail("{}{}", kCreationFailed, SystemFailure(EINVAL).what());
  return parent / name;
}

/// Whether a rename can take the file into the target, which is what keeps the source from being removed after a copy.
/// Two mounts of one file system share a device, but a rename between them fails all the same.
bool can_rename_into(const FileContext& context, const WritableAsset& source, const OpenTarget& into) {
  // The volume alone: a whole root counts its assets, which in a root of a million took far longer than the move.
  constexpr const char* kVolume = "SELECT volume_uuid FROM root_folders WHERE id = ?1";
  const auto volume = context.catalog.lock()->query_value<std::string>(kVolume, {source.asset.root_id});
  const auto folder = into.folder.status(".");
  return volume == into.target.root.volume_uuid && folder &&
         source.checked->status.identity.device == folder->identity.device;
}

/// Whether a folder below a root lies on one of the root's own volumes: on that of the root's folder, or on a disk
/// mounted inside it where the scan found files. Any other was mounted there since, and is no part of the root.
bool is_roots_own(CatalogConnection& db, RootId root, std::uint64_t root_device, std::uint64_t device) {
  constexpr const char* kScanned = "SELECT 1 FROM assets WHERE root_id = ?1 AND file_device = ?2 LIMIT 1";
  return device == root_device || db.query_value<bool>(kScanned, {root, static_cast<std::int64_t>(device)});
}

/// The innermost folder on the way down from the root's folder to `folder`, which lies at `rel_dir` below it, where a
/// file system is mounted, with its place in the root; none where the way stays on the root's own mount. Found going up
/// from the folder itself, so that it is the mount the folder lies on.
std::optional<std::pair<OpenFolder, Path>> innermost_mount(const OpenFolder& folder, const Path& rel_dir) {
  OpenFolder level = folder.again();
  for (Path place = rel_dir; !place.empty(); place = place.parent_path()) {
    if (level.is_mount_root()) return std::pair(std::move(level), std::move(place));
    level = level.parent();
  }
  return std::nullopt;
}

/// Whether a folder of the root's own disk lies on the root's own mount, or on one bound inside it where the scan found
/// the files that lie there now. Any other was bound there since: a rename cannot enter it, and a copy would leave the
/// root.
bool is_on_roots_own_mount(const FileContext& context, const Target& target, const OpenFolder& folder,
                           const Path& rel_dir) {
  const auto mount = innermost_mount(folder, rel_dir);
  if (!mount) return true;
  const auto& [top, place] = *mount;
  const auto device = top.status(".");
  if (!device) return false;
  // The names below the mount's place, "/" being followed by "0" among bytes.
  constexpr const char* kBelow =
      "SELECT rel_path, file_inode FROM assets WHERE root_id = ?1 AND rel_path > ?2 AND rel_path < ?3 "
      "AND file_inode IS NOT NULL LIMIT 64";
  const std::string below = place.generic_string();
  const auto files = context.catalog.lock()->query_rows(
      kBelow, {target.root.id, below + "/", below + "0"},
      [](const Row& row) { return std::pair(Path(row.get<std::string>(0)), row.get<std::int64_t>(1)); });
  return std::ranges::any_of(files, [&](const std::pair<Path, std::int64_t>& file) {
    const Path inside = file.first.lexically_relative(place);
    const auto found = ignoring_failure([&] { return top.reach(inside.parent_path()).status(inside.filename()); });
    return found && *found &&
           (*found)->identity == FileIdentity{device->identity.device, static_cast<std::uint64_t>(file.second)};
  });
}

Target resolve_target(const FileContext& context, const MoveAssetsRequest& request) {
  Root root = look_up_target_root(*context.catalog.lock(), request.target_root_id);
  ensure_online(context.mounts, root);

  const Path top = normalize_path(root.abs_path);
  Path folder = top;
  for (const std::string& level : split_typed_folder(request.target_rel_dir)) folder = sub_folder(folder, level);
  ensure_path_writable(context.catalog, folder);

  Path rel_dir = folder == top ? Path() : folder.lexically_relative(top);
  if (!is_path_inside(folder, top) || !is_valid_utf8(rel_dir.native())) fail_path_traversal();
  return {std::move(root), std::move(folder), std::move(rel_dir)};
}

/// The target root's folder, which was real when it was linked, as every mount path is: a link there now leads
/// elsewhere.
OpenFolder open_root_folder(const Root& root) {
  try {
    return OpenFolder::open(root.abs_path);
  } catch (const SystemFailure& failure) {
    if (failure.code() == ELOOP) throw outside_root_error();
    fail("{}{}", kCreationFailed, failure.what());
  }
}

/// Runs `step` on the target's folders, with a link or a way out on the way refused as such.
template <class Step>
auto on_the_way(Step&& step) {
  try {
    return step();
  } catch (const SystemFailure& failure) {
    if (failure.code() == ELOOP || failure.code() == EXDEV) fail_path_traversal();
    fail("{}{}", kCreationFailed, failure.what());
  }
}

/// Fails unless `folder`, at `rel_dir` below the root's folder, is a part of the root.
void ensure_roots_own_folder(const FileContext& context, const Target& target, const OpenFolder& root,
                             const OpenFolder& folder, const Path& rel_dir) {
  const auto root_status = root.status(".");
  const auto status = folder.status(".");
  if (!root_status || !status ||
      !is_roots_own(*context.catalog.lock(), target.root.id, root_status->identity.device, status->identity.device))
    fail_path_traversal();
  if (status->identity.device == root_status->identity.device &&
      !is_on_roots_own_mount(context, target, folder, rel_dir))
    fail_path_traversal();
}

/// Makes the target folder where it is missing, as it was resolved, beneath the root's folder held open and through
/// no link: another program may have put a link or a disk on the way since. The deepest folder that is there already
/// is checked first, so that a refused move makes nothing on a disk that is no part of the root; what is made below it
/// lies on its disk.
OpenFolder open_target_folder(const FileContext& context, const Target& target) {
  const OpenFolder root = open_root_folder(target.root);
  OpenFolder folder = on_the_way([&] { return root.walk(""); });
  Path reached;
  Path missing;
  for (const Path& part : target.rel_dir) {
    if (missing.empty() && folder.status(part)) {
      folder = on_the_way([&] { return folder.walk(part); });
      reached /= part;
    } else {
      missing /= part;
    }
  }
  ensure_roots_own_folder(context, target, root, folder, reached);
  if (missing.empty()) return folder;
  OpenFolder made = on_the_way([&] { return folder.reach_creating(missing); });
  ensure_roots_own_folder(context, target, root, made, target.rel_dir);
  return made;
}

bool move_asset(const FileContext& context, AssetId id, const OpenTarget& into, bool include_companions) {
  const Target& target = into.target;
  const auto source = look_up_writable_asset(context, id);
  if (!source) return false;
  if (source->refusal) fail("{}", *source->refusal);
  if (!source->checked) return false;
  const CheckedFile& file = *source->checked;

  // A long move gives the user time to lock the target or to pull its drive.
  ensure_root_writable(*context.catalog.lock(), target.root.id);
  ensure_online(context.mounts, target.root);
  ensure_path_writable(context.catalog, target.folder);
  if (!can_rename_into(context, *source, into)) ensure_catalogued_file(file, source->catalogued);

  const Relocation relocation{.asset = id,
                              .from_folder = file.folder,
                              .from = file.name,
                              .to_folder = into.folder,
                              .to = file.name,
                              .place = place_in_root(target.root.id, target.rel_dir / file.name),
                              .include_companions = include_companions};
  return relocate_asset(context.catalog, relocation, move_file);
}

}  // namespace

std::size_t move_assets_task(const FileContext& context, const MoveAssetsRequest& request) {
  if (request.asset_ids.empty()) return 0;
  const Target target = resolve_target(context, request);
  ensure_assets_writable(context.catalog, request.asset_ids);
  const OpenTarget into{target, open_target_folder(context, target)};
  remove_abandoned_files(into.folder, spare_catalogued_files(context.catalog));

  std::size_t moved = 0;
  const ScopeExit announce([&] {
    if (moved > 0) context.events.library_updated();
  });
  for (const AssetId id : request.asset_ids) {
    if (context.closing.stop_requested()) break;
    if (move_asset(context, id, into, request.include_companions)) ++moved;
  }
  return moved;
}

}  // namespace grove
