#pragma once

#include "base/json.h"
#include "db/connection.h"

namespace grove {

/// A folder of a root that holds assets of its own.
struct FolderNode {
  RootId root_id;
  /// Empty for the root's own folder.
  std::string rel_dir;
  std::string name;
  /// Neither missing nor archived, and not those in sub-folders.
  std::int64_t asset_count = 0;
  bool is_online = false;
  bool read_only = false;
};
JSON_RECORD(FolderNode, root_id, rel_dir, name, asset_count, is_online, read_only);

/// By path, without regard to case. Fails for a root that does not exist.
std::vector<FolderNode> get_folder_nodes(CatalogConnection& db, RootId root_id);

}  // namespace grove
