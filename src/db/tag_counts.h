#pragma once

#include <span>

#include "db/connection.h"
#include "db/records.h"

namespace grove {

/// Fills in the `asset_count` of all tags of the catalog, in one pass over the assignments.
void count_tagged_assets(CatalogConnection& db, std::span<Tag> tags);

}  // namespace grove
