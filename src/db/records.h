#pragma once

#include <array>

#include "base/json.h"
#include "base/time.h"
#include "db/asset_filters.h"
#include "platform/paths.h"

namespace grove {

/// An album, a smart album, or a folder of them.
struct Album {
  AlbumId id;
  std::string name;
  std::optional<AlbumId> parent_id;
  bool is_folder = false;
  bool is_smart = false;
  std::optional<SmartAlbumRules> smart_rules;
  std::int64_t asset_count = 0;
  Epoch created_at = 0;
};
JSON_RECORD(Album, id, name, parent_id, is_folder, is_smart, smart_rules, asset_count, created_at);

struct ArchiveFolder {
  ArchiveFolderId id;
  std::string name;
  std::optional<ArchiveFolderId> parent_id;
  std::int64_t asset_count = 0;
  Epoch created_at = 0;
};
JSON_RECORD(ArchiveFolder, id, name, parent_id, asset_count, created_at);

/// Every level of the hierarchy is a tag of its own.
struct Tag {
  TagId id;
  std::string name;
  std::optional<TagId> parent_id;
  /// The names of all levels, joined by " > ".
  std::string full_path;
  std::int64_t asset_count = 0;
};
JSON_RECORD(Tag, id, name, parent_id, full_path, asset_count);

/// In fractions of the image.
using FaceBox = std::array<float, 4>;

struct Face {
  FaceId id;
  AssetId asset_id;
  std::optional<PersonId> person_id;
  std::optional<std::string> person_name;
  FaceBox bbox{};
  std::optional<Path> crop_path;
};
JSON_RECORD(Face, id, asset_id, person_id, person_name, bbox, crop_path);

}  // namespace grove
