/*
 * Registers the commands that change one asset's flags, the dates and positions of many assets,
 * and the grouping into stacks. Rating and colour label go through the sidecar write-back, which
 * receives the catalog change as a callback; pick flag and favourite go straight to the catalog.
 * The batch changes and the stack rebuild run as tasks and announce the update after their lock is
 * released.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/asset_flags.h"
#include "db/asset_positions.h"
#include "db/stacks.h"
#include "organise/capture_dates.h"

namespace grove {
namespace {

/// These announce nothing: the page changes its copies of the one asset itself.
void add_flag_commands(CommandTable& table) {
  table.quick("set_asset_rating", {"assetId", "rating"}, [](AppState& app, AssetId id, std::int32_t rating) {
    // `{&id, 1}` points at this handler's own parameter, and the lambda holds `id` and `rating` by
    // reference, so neither may be used after the handler has returned.
    app.sidecars.write_after({&id, 1}, [&](CatalogConnection& db) { update_asset_rating(db, id, rating); });
  });

  table.quick("set_asset_color_label", {"assetId", "colorLabel"},
              [](AppState& app, AssetId id, const std::optional<std::string>& label) {
                app.sidecars.write_after({&id, 1},
                                         [&](CatalogConnection& db) { update_asset_color_label(db, id, label); });
              });

  table.quick("set_asset_pick_flag", {"assetId", "pickFlag"},
              [](AppState& app, AssetId id, const std::optional<std::string>& flag) {
                update_asset_pick_flag(*app.catalog_write.lock(), id, flag);
              });

  table.quick("toggle_asset_favorite", {"assetId"},
              [](AppState& app, AssetId id) { return toggle_asset_favorite(*app.catalog_write.lock(), id); });
}

void add_date_and_place_commands(CommandTable& table) {
  table.task("batch_update_taken_at", {"request"}, [](AppState& app, const BatchUpdateDateRequest& request) {
    // The write lock is held for the whole batch, so quick commands that write wait until it is
    // done.
    const std::size_t updated = batch_update_taken_at(*app.catalog_write.lock(), app.mounts, request);
    app.events.library_updated();
    return updated;
  });

  table.task("batch_update_gps", {"request"}, [](AppState& app, const BatchUpdateGpsRequest& request) {
    const std::size_t updated = batch_update_gps(*app.catalog_write.lock(), request);
    app.events.library_updated();
    return updated;
  });
}

void add_stack_commands(CommandTable& table) {
  table.task("rebuild_stacks", {"burstWindowSec"}, [](AppState& app, std::optional<std::int64_t> window_sec) {
    // Without a window the default applies, but an explicit 0 is passed on as 0.
    const auto summary = rebuild_stacks(*app.catalog_write.lock(), window_sec.value_or(kDefaultBurstWindowSec));
    app.events.library_updated();
    return summary;
  });

  table.query("get_stack_members", {"stackId"}, [](AppState& app, StackId id) {
    // The lock ends with this statement. The disk check below may wait for a slow drive and must
    // not keep other readers off the connection meanwhile.
    std::vector<Asset> members = get_stack_members(*app.catalog_read.lock(), id);
    check_files_on_disk(members);
    return members;
  });
}

}  // namespace

void add_asset_edit_commands(CommandTable& table) {
  add_flag_commands(table);
  add_date_and_place_commands(table);
  add_stack_commands(table);
}

}  // namespace grove
