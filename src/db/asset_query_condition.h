#pragma once

#include "db/asset_condition.h"
#include "db/asset_filters.h"

namespace grove {

/// The condition that the query's filters ask for, with a smart album's rules merged in. An album or a tag that does
/// not exist, and rules that cannot be read, restrict nothing. `collapse_stacks` is no part of it.
AssetCondition build_asset_condition(CatalogConnection& db, AssetQuery query);

}  // namespace grove
