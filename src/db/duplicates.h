#pragma once

#include "db/assets.h"

namespace grove {

/// At least two assets, oldest first, of which the user may want to keep only one.
struct DuplicateGroup {
  std::string group_key;
  /// "exact" or "burst".
  std::string kind;
  /// Of one copy in an exact group, of all photos together in a burst.
  std::int64_t file_size = 0;
  std::vector<Asset> items;
  /// The members that hold the user's work, which only the catalog keeps and which is lost with them: a rating, a
  /// favourite, a colour label, a tag, an album, a named face, or archiving. A pick flag is a verdict, not work.
  std::vector<AssetId> organised_ids;
};
JSON_RECORD(DuplicateGroup, group_key, kind, file_size, items, organised_ids);

inline constexpr std::int64_t kDefaultDuplicateGroups = 150;

/// For the kind "burst", the longest series of photos that were taken within seconds in one folder. For any other, the
/// files of equal content that take up the most room. `limit` counts groups, from 1 to 300.
///
/// Nested roots and links can give one file several assets. Only one of those is answered, or the file would be offered
/// for deletion as its own copy. Telling that asks the disk, so `db` must be a connection of the caller's own.
std::vector<DuplicateGroup> find_duplicate_groups(CatalogConnection& db, std::string_view kind, std::int64_t limit);

}  // namespace grove
