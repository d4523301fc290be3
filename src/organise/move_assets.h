#pragma once

#include "organise/file_access.h"

namespace grove {

struct MoveAssetsRequest {
  std::vector<AssetId> asset_ids;
  RootId target_root_id;
  /// As the user typed it; empty for the root's top folder.
  std::string target_rel_dir;
  bool include_companions = false;
};
JSON_RECORD(MoveAssetsRequest, asset_ids, target_root_id, target_rel_dir, include_companions);

/// Moves the assets' files into one folder, which it creates, and answers how many moved. It passes over a file that
/// cannot be reached or whose name is taken there. A failure ends it at that asset, which stays where it was.
std::size_t move_assets_task(const FileContext& context, const MoveAssetsRequest& request);

}  // namespace grove
