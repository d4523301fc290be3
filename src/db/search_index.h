#pragma once

#include "db/connection.h"

// The full-text index is contentless: an entry can only be removed with the values it was added with. So a change of an
// asset's name, path, format or camera is: `reindex_asset_fts`, the change, `insert_asset_fts_row`, in one transaction.

namespace grove {

/// Removes the asset's entry, by the values that its rows hold now. Never fails.
void reindex_asset_fts(CatalogConnection& db, AssetId id);

/// The same for all assets of a root.
void remove_root_from_fts(CatalogConnection& db, RootId root);

/// Adds the asset's entry, with the values that its rows hold now.
void insert_asset_fts_row(CatalogConnection& db, AssetId id);

/// Earlier versions left the camera's make out of the entries. This makes them anew, once for each catalog, in one
/// transaction.
void index_camera_makes_once(CatalogConnection& db);

}  // namespace grove
