#pragma once

#include "db/connection.h"

// The culling marks of one asset, in the catalog alone. An update of an unknown asset changes nothing.

namespace grove {

/// Keeps the rating within 0 to 5.
void update_asset_rating(CatalogConnection& db, AssetId id, std::int32_t rating);

/// Stores any label, trimmed; a blank one is none.
void update_asset_color_label(CatalogConnection& db, AssetId id, const std::optional<std::string>& label);

/// Anything but exactly "pick" or "reject" clears the flag.
void update_asset_pick_flag(CatalogConnection& db, AssetId id, const std::optional<std::string>& flag);

/// Answers the new mark. Fails for an unknown asset.
bool toggle_asset_favorite(CatalogConnection& db, AssetId id);

}  // namespace grove
