/*
 * Registers the commands for previews, crops and the cache that holds them. Asking for a preview
 * also schedules a pruning with the limit from the settings, while the prune command works
 * directly with the limit it is given.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "indexing/preview_cache.h"
#include "organise/edited_copy.h"

namespace grove {

void add_preview_commands(CommandTable& table) {
  const auto preview = [](AppState& app, AssetId id) {
    Path picture = ensure_hd_preview(app.catalog_read, app.paths.cache, id);
    // Reached only when the preview was delivered; the limit is read anew on each call, so a
    // changed setting counts from the next preview on.
    app.preview_pruner.schedule(app.jobs, app.paths.cache, app.settings.get().preview_cache_limit_mb);
    return picture;
  };
  table.heavy("ensure_hd_preview", {"assetId"}, preview).on_fault("");

  const auto save = [](AppState& app, const SaveCropRequest& request) {
    return save_image_crop(app.catalog_write, app.mounts, app.events, app.paths.data_dir, request);
  };
  table.heavy("save_image_crop", {"req"}, save).on_fault("");

  const auto prune = [](AppState& app, std::optional<std::uint64_t> max_mb) {
    // Without maxMb the limit passed on is 0, not the one from the settings.
    return prune_preview_cache(app.paths.cache, max_mb.value_or(0));
  };
  table.task("prune_preview_cache", {"maxMb"}, prune).on_fault("Cache-Bereinigung Fehler: ");

  const auto stats = [](AppState& app) {
    return get_cache_stats(app.paths.data_dir, app.paths.cache, app.paths.models);
  };
  table.task("get_cache_stats", {}, stats).on_fault("Cache-Statistik Fehler: ");
}

}  // namespace grove
