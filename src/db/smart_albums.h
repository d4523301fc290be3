#pragma once

#include "db/asset_filters.h"

namespace grove {

/// Reads the text of `albums.smart_rules_json`. Fails with the JSON reader's error.
SmartAlbumRules parse_smart_album_rules(std::string_view json);

/// Lets the rules fill the filters that the query leaves open; only their `archived_mode` overrides the query's. Their
/// `tag_full_path` is left to the caller, who has a catalog to look it up in.
AssetQuery merge_smart_album_rules(AssetQuery query, const SmartAlbumRules& rules);

}  // namespace grove
