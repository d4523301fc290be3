#pragma once

#include "db/connection.h"
#include "db/records.h"

namespace grove {

/// The counts leave out missing assets.
struct Person {
  PersonId id;
  /// None for a group that the user has not named.
  std::optional<std::string> name;
  std::int64_t face_count = 0;
  std::int64_t asset_count = 0;
  std::optional<Path> cover_face_path;
  bool is_hidden = false;
};
JSON_RECORD(Person, id, name, face_count, asset_count, cover_face_path, is_hidden);

struct AssetFacesState {
  bool faces_indexed = false;
  std::vector<Face> faces;
};
JSON_RECORD(AssetFacesState, faces_indexed, faces);

/// The persons with a face on an asset that is not missing: the named ones first, then those with most assets.
std::vector<Person> list_persons(CatalogConnection& db, bool include_hidden);

/// In the order in which they were found. A face has a crop path only if that file exists.
std::vector<Face> get_faces_for_asset(CatalogConnection& db, AssetId id);

bool are_faces_indexed(CatalogConnection& db, AssetId id);

AssetFacesState get_asset_faces_state(CatalogConnection& db, AssetId id);

}  // namespace grove
