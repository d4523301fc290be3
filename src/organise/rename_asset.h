#pragma once

#include "organise/file_access.h"

namespace grove {

struct RenameAssetRequest {
  AssetId asset_id;
  /// With its extension. White space around it is dropped.
  std::string new_file_name;
  bool include_companions = false;
};
JSON_RECORD(RenameAssetRequest, asset_id, new_file_name, include_companions);

/// Gives an asset's file another name in its folder, and never one that a different file has. When it fails, disk and
/// catalog are as they were.
void rename_asset(const FileContext& context, const RenameAssetRequest& request);

}  // namespace grove
