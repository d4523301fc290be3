/*
 * Registers the commands for tags. Adding or removing a tag on assets goes through the sidecar
 * writer, which receives the assets and the catalog edit to run for them; deleting a tag edits the
 * catalog alone.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/tags.h"

namespace grove {

void add_tag_commands(CommandTable& table) {
  table.query("list_tags", {}, [](AppState& app) {
    CatalogConnection db = app.open_reader();
    return list_tags(db);
  });

  table.brief("get_tags_for_asset", {"assetId"},
              [](AppState& app, AssetId id) { return fetch_asset_tags(*app.catalog_brief.lock(), id); });

  table.quick("add_tag_to_assets", {"assetIds", "fullPath"},
              [](AppState& app, const std::vector<AssetId>& assets, const std::string& path) {
                // Filled in by the edit, since the tag is known only there. The edit captures
                // local variables by reference, so it must have run by the time write_after
                // returns.
                Tag tag;
                app.sidecars.write_after(
                    assets, [&](CatalogConnection& db) { tag = assign_tag_to_assets_tx(db, assets, path); });
                return tag;
              });

  table.quick(
      "remove_tag_from_assets", {"assetIds", "tagId"}, [](AppState& app, const std::vector<AssetId>& assets, TagId id) {
        app.sidecars.write_after(assets, [&](CatalogConnection& db) { remove_tag_from_assets_tx(db, assets, id); });
      });

  // Sidecars keep the deleted keywords until their asset's next change.
  table.quick("delete_tag", {"tagId"}, [](AppState& app, TagId id) { delete_tag(*app.catalog_write.lock(), id); });
}

}  // namespace grove
