#pragma once

#include <span>

#include "db/connection.h"
#include "db/records.h"

// A plain album holds assets, a smart album holds rules, and an album folder holds albums of any kind.

namespace grove {

struct CreateAlbumRequest {
  std::string name;
  std::optional<AlbumId> parent_id;
  bool is_folder = false;
  bool is_smart = false;
  std::optional<SmartAlbumRules> smart_rules;
};
JSON_RECORD(CreateAlbumRequest, name, parent_id, (is_folder, .defaulted = true), is_smart, smart_rules);

/// Folders, then smart albums, then plain ones, each by name.
std::vector<Album> list_albums(CatalogConnection& db);

/// A count that fails reads as 0.
std::optional<Album> load_album_with_count(CatalogConnection& db, AlbumId id);

Album insert_album(CatalogConnection& db, const CreateAlbumRequest& request);

Album update_album_name(CatalogConnection& db, AlbumId id, std::string_view name);

/// Into an album folder outside the album's own subtree or, without a parent, to the top level.
Album move_album(CatalogConnection& db, AlbumId id, std::optional<AlbumId> parent);

/// The albums in a deleted folder move to the top level.
void delete_album(CatalogConnection& db, AlbumId id);

/// Answers how many assets became members. Unknown ids are passed over.
std::int64_t insert_album_assets(CatalogConnection& db, AlbumId id, std::span<const AssetId> assets);

void remove_album_assets(CatalogConnection& db, AlbumId id, std::span<const AssetId> assets);

}  // namespace grove
