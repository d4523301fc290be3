/*
 * Registers the album commands. Listing opens a reader of its own, while the commands that change
 * albums take the shared write connection through its lock, so a long listing does not hold up a
 * change by keeping that lock.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/albums.h"

namespace grove {

void add_album_commands(CommandTable& table) {
  // Counting a smart album's assets is a whole query of the grid.
  table.query("list_albums", {}, [](AppState& app) {
    CatalogConnection db = app.open_reader();
    return list_albums(db);
  });

  table.quick("create_album", {"req"}, [](AppState& app, const CreateAlbumRequest& request) {
    // The temporary from `lock()` lives until the full expression ends, so the lock is held
    // throughout the insertion and released on return. The other changes below rely on the same
    // lifetime.
    return insert_album(*app.catalog_write.lock(), request);
  });

  table.quick("rename_album", {"albumId", "name"}, [](AppState& app, AlbumId id, const std::string& name) {
    return update_album_name(*app.catalog_write.lock(), id, name);
  });

  table.quick("move_album", {"albumId", "parentId"}, [](AppState& app, AlbumId id, std::optional<AlbumId> parent) {
    return move_album(*app.catalog_write.lock(), id, parent);
  });

  table.quick("delete_album", {"albumId"},
              [](AppState& app, AlbumId id) { delete_album(*app.catalog_write.lock(), id); });

  table.quick("add_assets_to_album", {"albumId", "assetIds"},
              [](AppState& app, AlbumId id, const std::vector<AssetId>& assets) {
                return insert_album_assets(*app.catalog_write.lock(), id, assets);
              });

  table.quick("remove_assets_from_album", {"albumId", "assetIds"},
              [](AppState& app, AlbumId id, const std::vector<AssetId>& assets) {
                remove_album_assets(*app.catalog_write.lock(), id, assets);
              });
}

}  // namespace grove
