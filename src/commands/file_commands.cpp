/*
 * Registers the commands that move, rename, delete and trash files and that search for duplicates.
 * Those that change files build the same context from the shared state for each call. All but the
 * rename run in the task lane, where waiting for a disk does not hold up the quick calls.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/duplicates.h"
#include "organise/delete_assets.h"
#include "organise/move_assets.h"
#include "organise/rename_asset.h"

namespace grove {
namespace {

FileContext file_context(AppState& app) {
  // The catalog goes in unlocked, so the operation itself decides when to hold the lock.
  return {app.catalog_write, app.mounts, app.events, app.jobs.closing()};
}

}  // namespace

void add_file_commands(CommandTable& table) {
  table.task("move_assets", {"req"}, [](AppState& app, const MoveAssetsRequest& request) {
    return move_assets_task(file_context(app), request);
  });

  table.quick("rename_asset", {"req"},
              [](AppState& app, const RenameAssetRequest& request) { rename_asset(file_context(app), request); });

  table.task("delete_assets", {"req"}, [](AppState& app, const DeleteAssetsRequest& request) {
    return delete_or_trash_assets(file_context(app), request);
  });

  table.task("trash_asset", {"assetId"}, [](AppState& app, AssetId id) { trash_asset(file_context(app), id); });

  // It reads every asset and waits for disks, so it shares neither a lane nor a connection with the grid.
  const auto find_duplicates = [](AppState& app, const std::string& kind, std::optional<std::int64_t> limit) {
    CatalogConnection db = open_read_connection(app.paths.catalog, app.paths.cache);
    // The limit may be absent or null; the default number of groups then applies.
    return find_duplicate_groups(db, kind, limit.value_or(kDefaultDuplicateGroups));
  };
  // Replaces the default `Task-Fehler: ` in front of a fault's description. The message of a
  // `Failure` gets no such prefix in either case.
  table.task("find_duplicate_groups", {"kind", "limit"}, find_duplicates).on_fault("");
}

}  // namespace grove
