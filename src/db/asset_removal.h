#pragma once

#include "db/connection.h"

namespace grove {

/// Takes an asset out of the catalog, in one transaction, with all that hangs on it: its search and map entries, its
/// faces, and the persons who have no other. Then removes the faces' crops. Its file and its previews are the caller's.
void delete_asset_rows_tx(CatalogConnection& db, AssetId id);

}  // namespace grove
