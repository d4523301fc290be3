#pragma once

#include <span>

#include "db/connection.h"

// `thumb_ready` says that an asset's grid thumbnail has been written. Readers trust it and never look at the disk.

namespace grove {

/// An asset with the size of the picture that its thumbnail was made from; 0 by 0 when that is not known.
struct FinishedThumbnail {
  AssetId asset;
  int width = 0;
  int height = 0;
};

/// Sets the flag, and fills in the size where the metadata had none.
void mark_thumb_ready(CatalogConnection& db, const FinishedThumbnail& thumbnail);

/// The same for many in one transaction. One that fails does not keep the others out.
void mark_thumbs_ready_tx(CatalogConnection& db, std::span<const FinishedThumbnail> thumbnails);

void reset_all_thumb_ready(CatalogConnection& db);

}  // namespace grove
