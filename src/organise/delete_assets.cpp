/*
 * Removes each asset's file, then its catalog rows and its cache files, one asset at a time. The
 * whole request is checked for read-only roots before the first file is touched. A file that
 * cannot be discarded is noted in the result and the loop goes on, whereas a catalog failure ends
 * the call.
 */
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

void trash_file(const OpenFolder& folder, const Path& name) {
  with_prefix("Verschieben in den Papierkorb fehlgeschlagen: ", [&] { move_to_trash(folder, name); });
}

/// Deletes for good or trashes only in the folder that was checked, which another program cannot swap for one outside
/// the root. A companion goes the same way, unless another file of its stem remains there.
void discard_files(const WritableAsset& doomed, const DeleteAssetsRequest& request, CompanionOwners& owners) {
  const CheckedFile& file = reachable_checked_file(doomed, kUnreachable);
  const auto discard = request.permanent ? delete_file : trash_file;
  // Trashing relies on the identity check of the look-up; only a permanent deletion compares size,
  // time and partial hash as well.
  if (request.permanent) ensure_catalogued_file(file, doomed.catalogued);
  // Listed first: the file tells which of them are its own.
  const std::vector<Path> companions =
      request.include_companions ? find_companion_files(file.folder, file.name) : std::vector<Path>();
  // Goes before the companions, because `has_owner` would take a media file that is still there
  // for their owner. If it fails, they stay untouched.
  discard(file.folder, file.name);
  for (const Path& companion : companions) {
    if (!owners.has_owner(file.folder, companion)) ignoring_failure([&] { discard(file.folder, companion); });
  }
}

void forget_asset(Catalog& catalog, const Asset& asset) {
  const Path cache_folder = catalog.lock()->cache_folder();
  try {
    delete_asset_rows_tx(*catalog.lock(), asset.id);
  } catch (const Failure&) {
    // The file is gone all the same.
    ignoring_failure([&] { mark_asset_missing(*catalog.lock(), asset.root_id, asset.rel_path); });
    // The caller's try does not cover this, so it ends the whole command. `changed` is set by
    // then, and the event is still sent.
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
    // For the ids 5, 5, 7 the second insert of 5 reports false, so 5 is looked up once and then
    // passed over.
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
  // One id fills at most one of the two lists, so the first entry is the whole reason.
  if (!result.failed.empty()) throw Failure(result.failed.front());
  if (result.deleted_ids.empty()) fail("Asset nicht gefunden");
}

}  // namespace grove
