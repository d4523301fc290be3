#pragma once

#include "organise/file_access.h"

namespace grove {

struct DeleteAssetsRequest {
  std::vector<AssetId> asset_ids;
  /// Otherwise the files go to the desktop's trash.
  bool permanent = false;
  bool include_companions = false;
};
JSON_RECORD(DeleteAssetsRequest, asset_ids, permanent, include_companions);

struct DeleteAssetsResult {
  std::vector<AssetId> deleted_ids;
  /// For each asset that stays, its file's name and the reason.
  std::vector<std::string> failed;
};
JSON_RECORD(DeleteAssetsResult, deleted_ids, failed);

/// Removes the assets' files, and then their cache files and rows. Unknown and repeated ids are passed over, and a
/// companion stays while it serves another file. Only a read-only root or the catalog makes it fail as a whole.
DeleteAssetsResult delete_or_trash_assets(const FileContext& context, const DeleteAssetsRequest& request);

/// Moves one asset to the trash with its companions, or fails with the reason why not.
void trash_asset(const FileContext& context, AssetId id);

}  // namespace grove
