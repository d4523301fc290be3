/*
 * Registers the commands that list, create, move and delete archive folders and that put assets
 * into the archive or into one of its folders. The listing uses the brief lane and its connection,
 * so it waits behind no long read. The changes run in the quick lane, one at a time in the order
 * of the calls, on the write connection. Each handler holds a connection's lock only for its one
 * database call.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/archive.h"

namespace grove {

void add_archive_commands(CommandTable& table) {
  table.brief("list_archive_folders", {},
              [](AppState& app) { return list_archive_folders(*app.catalog_brief.lock()); });

  table.quick("create_archive_folder", {"name", "parentId"},
              [](AppState& app, const std::string& name, std::optional<ArchiveFolderId> parent) {
                return insert_archive_folder(*app.catalog_write.lock(), name, parent);
              });

  table.quick("move_archive_folder", {"folderId", "parentId"},
              [](AppState& app, ArchiveFolderId id, std::optional<ArchiveFolderId> parent) {
                move_archive_folder(*app.catalog_write.lock(), id, parent);
              });

  table.quick("delete_archive_folder", {"folderId"},
              [](AppState& app, ArchiveFolderId id) { delete_archive_folder(*app.catalog_write.lock(), id); });

  table.quick("set_assets_archived", {"assetIds", "archived"},
              [](AppState& app, const std::vector<AssetId>& assets, bool archived) {
                const std::int64_t changed = set_archived_tx(*app.catalog_write.lock(), assets, archived);
                // The lock ended with the statement above, so the catalog is free again when the
                // event goes out.
                app.events.library_updated();
                return changed;
              });

  // An absent or null `folderId` is no error: it reaches the database call as an empty optional.
  table.quick("assign_assets_to_archive_folder", {"assetIds", "folderId"},
              [](AppState& app, const std::vector<AssetId>& assets, std::optional<ArchiveFolderId> folder) {
                const std::int64_t filed = assign_archive_folder_tx(*app.catalog_write.lock(), assets, folder);
                app.events.library_updated();
                return filed;
              });
}

}  // namespace grove
