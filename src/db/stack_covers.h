#pragma once

#include "db/connection.h"

namespace grove {

/// Of each stack, leaves in `ids` only the asset that stands for it: its cover or, if that is deleted or missing, its
/// earliest present member.
void keep_only_stack_covers(CatalogConnection& db, std::vector<AssetId>& ids);

}  // namespace grove
