/*
 * Starts scans, keeps volumes and watchers in line with what is mounted, and registers the
 * commands for scans, thumbnail rebuilds and sidecar import. The functions that take `AppState`
 * pick out its parts and hand them to services, often of the same name. A requested scan first
 * syncs the volumes, then reads the roots under the catalog's lock, and starts the job once that
 * lock is released.
 */
#include "commands/indexing_commands.h"

#include "commands/app_state.h"
#include "commands/groups.h"
#include "indexing/indexing_job.h"
#include "indexing/thumbnail_rebuild.h"
#include "indexing/watcher_event_loop.h"
#include "organise/move_journal.h"
#include "organise/sidecars.h"
#include "volumes/volume_sync.h"

namespace grove {
namespace {

// An id without a root gives an empty list rather than a failure, so a scan asked for a removed
// root starts with no roots.
std::vector<Root> one_root_or_all(CatalogConnection& db, std::optional<RootId> id) {
  if (!id) return list_root_folders(db);
  const std::optional<Root> root = get_root_folder(db, *id);
  return root ? std::vector{*root} : std::vector<Root>();
}

ScanContext scan_context(AppState& app) {
  return {app.catalog_write, app.mounts, app.events, app.scan, app.paths.data_dir, app.settings.get()};
}

void refresh_volumes_for_scan(AppState& app) {
  // No later sync would report this change, and the watchers would stay on the old drives.
  if (ignoring_failure([&] { return sync_volumes(app); }) == true) restart_file_watchers(app);
}

}  // namespace

void start_indexing(AppState& app, std::vector<Root> roots) {
  start_indexing(scan_context(app), app.jobs, std::move(roots));
}

bool sync_volumes(AppState& app) {
  const bool changed = sync_volumes(app.catalog_write, list_mounted_volumes(app.mounts));
  if (!changed) return false;
  // A move that waited for a volume can end now, and then the sidecars that waited for the volume or for the move.
  ignoring_failure([&] { finish_interrupted_moves(app.catalog_write, app.mounts); });
  // Each step ignores its own failure, so a move that cannot be finished does not keep the
  // sidecars waiting, and the caller still learns that the volumes changed.
  ignoring_failure([&] { app.sidecars.take_up_waiting(); });
  return true;
}

void start_watcher_thread(AppState& app) {
  const auto queue_scan = [&app](RootId id) {
    // A statement of its own, so that the lock is dropped before `start_indexing`, which must be
    // called outside the catalog's locks.
    std::vector<Root> roots = one_root_or_all(*app.catalog_write.lock(), id);
    start_indexing(app, std::move(roots));
  };
  // The loop runs on after this function returns, so the thread keeps `queue_scan` by copy. It
  // holds `app` by reference, and `app` must outlive it.
  app.jobs.spawn("watcher-events", [&app, queue_scan](const std::stop_token& stop) {
    watcher_event_loop({app.catalog_write, app.mounts, app.events, app.settings, queue_scan}, app.watcher.channel,
                       stop);
  });
}

void restart_file_watchers(AppState& app) {
  restart_file_watchers(app.watcher, app.catalog_write, app.paths.data_dir);
}

void add_indexing_commands(CommandTable& table) {
  table.quick("get_scan_progress", {}, [](AppState& app) { return snapshot_scan_progress(app.scan); });

  table.quick("set_scan_paused", {"paused"}, [](AppState& app, bool paused) {
    set_scan_paused(app.scan, paused);
    // The caller gets the new state as its answer; the event tells whoever else listens.
    emit_scan_progress(app.events, app.scan);
    return snapshot_scan_progress(app.scan);
  });

  table.task("trigger_scan", {"rootId"}, [](AppState& app, std::optional<RootId> id) {
    refresh_volumes_for_scan(app);
    std::vector<Root> roots = one_root_or_all(*app.catalog_write.lock(), id);
    start_indexing(app, std::move(roots));
  });

  table.task("rebuild_thumbnails", {}, [](AppState& app) {
    // The refresh is passed as a callback, so the rebuild decides when it runs.
    return rebuild_thumbnails(scan_context(app), app.jobs, [&] { refresh_volumes_for_scan(app); });
  });

  table.task("import_xmp_sidecars", {"rootId"}, [](AppState& app, RootId id) {
    const std::size_t applied = import_xmp_sidecars(app.catalog_write, app.mounts, id, app.jobs.closing());
    // With 0 sidecars applied, no update is announced.
    if (applied > 0) app.events.library_updated();
    return applied;
  });
}

}  // namespace grove
