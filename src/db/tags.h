#pragma once

#include <span>

#include "db/connection.h"
#include "db/records.h"

// Tags form a tree, and every level of a path is a tag of its own. An asset carries only the tags it was given, not
// their ancestors. Nothing here touches a sidecar, and unknown asset ids are passed over.

namespace grove {

/// Stands between the levels of a stored `full_path`.
inline constexpr std::string_view kTagLevelSeparator = " > ";

/// Finds or creates every level of a path as typed, with '>', '/' or '|' between the levels, and answers the deepest.
Tag get_or_create_tag_path(CatalogConnection& db, std::string_view path);

/// How many levels that would find or create.
std::size_t count_tag_levels(std::string_view path);

/// Gives the assets the deepest tag of `path`. For use inside a transaction.
Tag assign_tag_to_asset(CatalogConnection& db, std::span<const AssetId> assets, std::string_view path);

/// The same, as a transaction of its own.
Tag assign_tag_to_assets_tx(CatalogConnection& db, std::span<const AssetId> assets, std::string_view path);

/// Takes the tag from the assets, then deletes it and its ancestors as far as they have no assets and no children.
void remove_tag_from_assets_tx(CatalogConnection& db, std::span<const AssetId> assets, TagId id);

/// Deletes the tag with all below it, and their assignments.
void delete_tag(CatalogConnection& db, TagId id);

/// The tag with exactly that `full_path`.
std::optional<TagId> find_tag_id(CatalogConnection& db, std::string_view full_path);

/// The asset's own tags, by path, without counts.
std::vector<Tag> fetch_asset_tags(CatalogConnection& db, AssetId id);

/// All tags, by path. Each counts the present assets, archived or not, that carry it or a tag below it.
std::vector<Tag> list_tags(CatalogConnection& db);

}  // namespace grove
