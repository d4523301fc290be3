/*
 * Registers the commands for root folders, their mirrors and the volumes they lie on. A change is
 * written to the catalog first; then the file watchers are restarted and, for most commands, a
 * library update is announced. Newly added roots are also handed to indexing, and the content of a
 * removed root to the cache cleanup.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "commands/indexing_commands.h"
#include "db/folder_nodes.h"
#include "indexing/cache_cleanup.h"
#include "volumes/root_folders.h"
#include "volumes/root_linking.h"

namespace grove {
namespace {

// What the front end sends to change a root's settings. A missing list of exclude patterns stays
// distinct from an empty one on its way to the catalog.
struct UpdateRootRequest {
  RootId id;
  bool read_only = true;
  std::string xmp_mode;
  std::optional<std::vector<std::string>> exclude_patterns;
};
JSON_RECORD(UpdateRootRequest, id, read_only, xmp_mode, exclude_patterns);

// Call it after the change has been written: neither step is told what changed. The watchers are
// restarted before the event goes out.
void announce_changed_roots(AppState& app) {
  restart_file_watchers(app);
  app.events.library_updated();
}

// These are tasks because the chosen folder may lie on a share that has stopped answering.
void add_linking_commands(CommandTable& table) {
  table.task("add_root_folder", {"req"}, [](AppState& app, const AddRootRequest& request) {
    Root root = add_root_folder(app.catalog_write, app.mounts, request);
    restart_file_watchers(app);
    // Indexing gets the new root alone, not the whole library. This command sends no library event
    // of its own.
    start_indexing(app, {root});
    return root;
  });

  table.task("add_root_folders_batch", {"req"}, [](AppState& app, const AddRootsBatchRequest& request) {
    AddRootsBatchResult result = add_root_folders_batch(app.catalog_write, app.mounts, request);
    // A batch that added nothing leaves the watchers running and sends no event. Indexing is still
    // called, then with an empty list.
    if (!result.added.empty()) announce_changed_roots(app);
    start_indexing(app, result.added);
    return result;
  });

  table.task("add_root_mirror", {"rootId", "path"}, [](AppState& app, RootId id, const std::string& path) {
    Root root = add_root_mirror(app.catalog_write, app.mounts, id, path);
    announce_changed_roots(app);
    return root;
  });
}

void add_changing_commands(CommandTable& table) {
  table.quick("update_root_folder", {"req"}, [](AppState& app, const UpdateRootRequest& request) {
    Root root = update_root_settings(*app.catalog_write.lock(), request.id,
                                     {request.read_only, request.xmp_mode, request.exclude_patterns});
    // The settings are in the catalog and the write lock is released before the watchers restart.
    // The changed root goes back to the caller without a library event.
    restart_file_watchers(app);
    return root;
  });

  // A large root takes many seconds to remove, which no quick command should wait for.
  table.task("remove_root_folder", {"id"}, [](AppState& app, RootId id) {
    RemovedContent removed = delete_root_folder(*app.catalog_write.lock(), id);
    // The deletion hands back the assets and faces that went with the root, because the cleanup
    // could no longer look them up in the catalog. The lists are moved, so removed must not be
    // used after this.
    start_cache_cleanup(app.jobs, app.paths.cache, std::move(removed.assets), std::move(removed.faces));
    announce_changed_roots(app);
  });

  // Choosing the next mirror asks drives and servers.
  table.task("remove_root_mirror", {"mirrorId"}, [](AppState& app, MirrorId id) {
    // Passes the lockable catalog rather than a held lock, so this command does not itself block
    // writers for the whole call.
    Root root = delete_root_mirror(app.catalog_write, id);
    announce_changed_roots(app);
    return root;
  });
}

void add_volume_commands(CommandTable& table) {
  table.task("refresh_volumes", {}, [](AppState& app) {
    sync_volumes(app);
    // Read after the sync, so the answer shows what it changed. The announcement follows even when
    // nothing did, unlike in the command below.
    std::vector<Root> roots = list_root_folders(*app.catalog_write.lock());
    announce_changed_roots(app);
    return roots;
  });

  table.task("sync_volumes_if_changed", {}, [](AppState& app) {
    const bool changed = sync_volumes(app);
    if (changed) announce_changed_roots(app);
    return changed;
  });
}

}  // namespace

void add_root_commands(CommandTable& table) {
  table.query("list_root_folders", {}, [](AppState& app) {
    CatalogConnection db = app.open_reader();
    return list_root_folders(db);
  });

  table
      .query("get_folder_nodes", {"rootId"},
             [](AppState& app, RootId id) {
               CatalogConnection db = app.open_reader();
               return get_folder_nodes(db, id);
             })
      .on_fault("");

  add_linking_commands(table);
  add_changing_commands(table);
  add_volume_commands(table);
}

}  // namespace grove
