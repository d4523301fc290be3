#include "organise/file_access.h"

#include <set>

#include "platform/files.h"
#include "volumes/read_only_roots.h"
#include "volumes/root_guard.h"

namespace grove {

void ensure_path_writable(Catalog& catalog, const Path& path) {
  auto roots = list_read_only_roots(*catalog.lock());
  if (ReadOnlyRoots(std::move(roots)).holding(path)) throw read_only_error();
}

std::optional<WritableAsset> look_up_writable_asset(const FileContext& context, AssetId id) {
  WritableAsset found;
  {
    const auto db = context.catalog.lock();
    auto detail = select_asset_detail(*db, id);
    if (!detail) return std::nullopt;
    found.asset = std::move(detail->item);
    ensure_root_writable(*db, found.asset.root_id);
    // While a volume is away, its path may lead to another disk's file.
    if (!found.asset.is_online || !is_root_mounted(*db, context.mounts, found.asset.root_id)) return found;
  }
  const Path& stored = found.asset.abs_path;
  const Path file = normalize_path(stored.parent_path()) / stored.filename();
  ensure_path_writable(context.catalog, file);
  if (is_file(file)) found.file = file;
  return found;
}

void ensure_assets_writable(Catalog& catalog, std::span<const AssetId> ids) {
  const std::vector<Asset> assets = select_assets_by_id(*catalog.lock(), ids);
  std::set<Path> folders;
  for (const Asset& asset : assets) {
    if (asset.read_only) throw read_only_error();
    if (asset.is_online) folders.insert(asset.abs_path.parent_path());
  }
  for (const Path& folder : folders) ensure_path_writable(catalog, normalize_path(folder));
}

}  // namespace grove
