#pragma once

#include "db/roots.h"
#include "platform/mounts.h"

// Links the folders that the user picked. Each function looks at the disk first, and locks `catalog` only afterwards.

namespace grove {

struct AddRootRequest {
  std::string path;
  bool read_only = true;
  std::string xmp_mode;
  std::optional<std::vector<std::string>> exclude_patterns;
};
JSON_RECORD(AddRootRequest, path, read_only, xmp_mode, exclude_patterns);

struct AddRootsBatchRequest {
  std::vector<std::string> paths;
  bool read_only = true;
  std::string xmp_mode;
  std::optional<std::vector<std::string>> exclude_patterns;
};
JSON_RECORD(AddRootsBatchRequest, paths, read_only, xmp_mode, exclude_patterns);

struct AddRootsBatchResult {
  std::vector<Root> added;
  std::vector<std::string> errors;
};
JSON_RECORD(AddRootsBatchResult, added, errors);

Root add_root_folder(Catalog& catalog, const MountTable& mounts, const AddRootRequest& request);

/// Trims each path and passes over empty ones. A folder that cannot be linked costs one text in `errors`.
AddRootsBatchResult add_root_folders_batch(Catalog& catalog, const MountTable& mounts,
                                           const AddRootsBatchRequest& request);

Root add_root_mirror(Catalog& catalog, const MountTable& mounts, RootId root, const std::string& path);

}  // namespace grove
