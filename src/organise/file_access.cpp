/*
 * Decides whether an asset's file may be changed and hands it on together with the folder it was
 * reached through. The look-up gathers the row, the checked file or a refusal into one record, and
 * the `reachable_` functions turn a missing or refused file into a failure. Content is compared in
 * a separate, costlier step that reads the file again.
 */
#include "organise/file_access.h"

#include <set>
#include <utility>

#include "db/asset_paths.h"
#include "indexing/scanned_file.h"
#include "media/partial_hash.h"
#include "platform/files.h"
#include "volumes/read_only_roots.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

// An id without a row gives the defaults: size 0, an empty hash and no identity.
CataloguedContent catalogued_content(CatalogConnection& db, AssetId id) {
  constexpr const char* kContent =
      "SELECT file_size, mtime_epoch, file_hash_partial, file_device, file_inode FROM assets WHERE id = ?1";
  const auto read = [](const Row& row) {
    CataloguedContent content;
    row.read_into(0, content.size, content.modified, content.partial_hash);
    content.identity = read_file_identity(row, 3);
    return content;
  };
  return db.query_row(kContent, {id}, read).value_or(CataloguedContent());
}

}  // namespace

void ensure_path_writable(Catalog& catalog, const Path& path) {
  auto roots = list_read_only_roots(*catalog.lock());
  if (ReadOnlyRoots(std::move(roots)).holding(path)) throw read_only_error();
}

std::optional<WritableAsset> look_up_writable_asset(const FileContext& context, AssetId id) {
  WritableAsset found;
  std::optional<Path> root_folder;
  {
    // Held for this block only, so that the disk is reached without it and `ensure_path_writable`
    // can take its own lock below.
    const auto db = context.catalog.lock();
    auto detail = select_asset_detail(*db, id);
    if (!detail) return std::nullopt;
    found.asset = std::move(detail->item);
    ensure_root_writable(*db, found.asset.root_id);
    found.catalogued = catalogued_content(*db, id);
    // While a volume is away, its path may lead to another disk's file.
    if (found.asset.is_online) root_folder = mounted_root_folder(*db, context.mounts, found.asset.root_id);
  }
  // Neither `file` nor `refusal` is set here, which makes `reachable_file` fail with the caller's
  // own message.
  if (!root_folder) return found;
  try {
    found.checked = reach_root_file(*root_folder, found.asset.rel_path);
  } catch (const Failure& refusal) {
    found.refusal = refusal.what();
    return found;
  }
  if (!found.checked) return found;
  const FileIdentity& identity = found.checked->status.identity;
  if (!is_catalogued_file(found.checked->root_device, found.catalogued.identity, identity)) {
    found.refusal = replaced_file_error().what();
    // Keeps `checked` and `file` set or empty together, on which `reachable_checked_file` depends.
    found.checked.reset();
  } else {
    // What was checked is what a later check compares, also on a volume that was mounted again.
    if (found.catalogued.identity) found.catalogued.identity = identity;
    found.file = found.checked->path();
    // The asset's own root has passed, but the real path may also lie in another root that is
    // read-only. This throws instead of setting a refusal.
    ensure_path_writable(context.catalog, *found.file);
  }
  return found;
}

const Path& reachable_file(const WritableAsset& found, std::string_view unreachable) {
  if (found.refusal) fail("{}", *found.refusal);
  if (!found.file) fail("{}", unreachable);
  return *found.file;
}

const CheckedFile& reachable_checked_file(const WritableAsset& found, std::string_view unreachable) {
  reachable_file(found, unreachable);
  return *found.checked;
}

void ensure_catalogued_file(const CheckedFile& file, const CataloguedContent& known) {
  const auto status = file.folder.status(file.name);
  // Size and time alone cannot tell a file from one that was written under its name within the same second.
  const auto hash = [&] { return compute_partial_hash(file.folder.open_regular_file(file.name)).hash; };
  // The cheap comparisons come first: with a known size of 500 and 501 on disk, no hash is read. A
  // hash that cannot be read gives no value, which equals no known hash, so the file is refused.
  const bool is_known = status && (!known.identity || status->identity == *known.identity) &&
                        std::cmp_equal(status->size, known.size) && mtime_epoch_of(*status) == known.modified &&
                        ignoring_failure(hash) == known.partial_hash;
  if (!is_known) throw replaced_file_error();
}

void ensure_assets_writable(Catalog& catalog, std::span<const AssetId> ids) {
  const std::vector<Asset> assets = select_assets_by_id(*catalog.lock(), ids);
  std::set<Path> folders;
  for (const Asset& asset : assets) {
    if (asset.read_only) throw read_only_error();
    // A set, so 300 photos of one folder cost one path check. Offline assets are judged by their
    // flag alone.
    if (asset.is_online) folders.insert(asset.abs_path.parent_path());
  }
  for (const Path& folder : folders) ensure_path_writable(catalog, normalize_path(folder));
}

}  // namespace grove
