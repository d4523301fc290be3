#pragma once

#include "db/connection.h"
#include "indexing/scanned_file.h"

namespace grove {

struct UpsertOutcome {
  enum Kind {
    New,
    /// A missing asset with the same content now lies here, with all that it had.
    Relinked,
    /// The asset at this place had another size, time or inode. Its thumbnail and analysis are out of date.
    Updated,
    Unchanged,
  };

  Kind kind = Unchanged;
  AssetId id;
};

/// The one way in which a file enters or refreshes the catalog. The asset's rows, its search entry and its map point
/// change together or not at all. A capture time set by hand stays, and so does the position while the content is the
/// same.
UpsertOutcome upsert_scanned_asset(CatalogConnection& db, const ScannedFile& file);

}  // namespace grove
