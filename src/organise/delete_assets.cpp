#include "organise/delete_assets.h"

#include <unordered_set>

#include "base/scope_exit.h"
#include "db/asset_removal.h"
#include "indexing/cache_cleanup.h"
#include "indexing/known_files.h"
#include "organise/companions.h"
#include "platform/files.h"
#include "platform/trash.h"

namespace grove {
namespace {

constexpr const char* kUnreachable = "Datei ist nicht erreichbar (Laufwerk offline oder Datei fehlt).";

void delete_file(const OpenFolder& folder, const Path& name) {
  with_prefix("Endgültiges Löschen fehlgeschlagen: ", [&] { folder.remove(name); });
}

void trash_file(const Path& file) {
  with_prefix("Verschieben in den Papierkorb fehlgeschlagen: ", [&] { move_to_trash(file); });
}

/// Deletes for good only in the folder that was checked, which another program cannot swap for one outside the root.
void delete_files(const WritableAsset& doomed, const DeleteAssetsRequest& request, CompanionOwners& owners) {
  const CheckedFile& file = reachable_checked_file(doomed, kUnreachable);
  ensure_catalogued_file(file, doomed.catalogued);
  delete_file(file.folder, file.name);
  if (!request.include_companions) return;
  for (const Path& companion : find_companion_files(file.folder, file.name)) {
    if (!owners.has_owner(file.folder.path() / companion))
      ignoring_failure([&] { delete_file(file.folder, companion); });
  }
}

void trash_files(const WritableAsset& doomed, const DeleteAssetsRequest& request, CompanionOwners& owners) {
  const Path& file = reachable_file(doomed, kUnreachable);
  trash_file(file);
  if (!request.include_companions) return;
  for (const Path& companion : find_companion_files(file)) {
    if (!owners.has_owner(companion)) ignoring_failure([&] { trash_file(companion); });
  }
}

void discard_files(const WritableAsset& doomed, const DeleteAssetsRequest& request, CompanionOwners& owners) {
  if (request.permanent) {
    delete_files(doomed, request, owners);
  } else {
    trash_files(doomed, request, owners);
  }
}

void forget_asset(Catalog& catalog, const Asset& asset) {
  const Path cache_folder = catalog.lock()->cache_folder();
  try {
    delete_asset_rows_tx(*catalog.lock(), asset.id);
  } catch (const Failure&) {
    // The file is gone all the same.
    ignoring_failure([&] { mark_asset_missing(*catalog.lock(), asset.root_id, asset.rel_path); });
    throw;
  }
  remove_asset_cache_files(cache_folder, asset.id);
}

}  // namespace

DeleteAssetsResult delete_or_trash_assets(const FileContext& context, const DeleteAssetsRequest& request) {
  if (request.asset_ids.empty()) return {};
  ensure_assets_writable(context.catalog, request.asset_ids);

  bool changed = false;
  const ScopeExit announce([&] {
    if (changed) context.events.library_updated();
  });
  DeleteAssetsResult result;
  CompanionOwners owners;
  std::unordered_set<AssetId> handled;
  for (const AssetId id : request.asset_ids) {
    if (context.closing.stop_requested()) break;
    const auto doomed = handled.insert(id).second ? look_up_writable_asset(context, id) : std::nullopt;
    if (!doomed) continue;
    try {
      discard_files(*doomed, request, owners);
    } catch (const Failure& reason) {
      result.failed.push_back(fmt::format("{}: {}", doomed->asset.file_name, reason.what()));
      continue;
    }
    changed = true;
    forget_asset(context.catalog, doomed->asset);
    result.deleted_ids.push_back(id);
  }
  return result;
}

void trash_asset(const FileContext& context, AssetId id) {
  const auto result = delete_or_trash_assets(context, {.asset_ids = {id}, .include_companions = true});
  if (!result.failed.empty()) throw Failure(result.failed.front());
  if (result.deleted_ids.empty()) fail("Asset nicht gefunden");
}

}  // namespace grove
