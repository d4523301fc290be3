#pragma once

#include "db/connection.h"

// What the models can look at: assets that are present and on an online volume, archived ones too.

namespace grove {

/// An asset that an AI pass has yet to look at.
struct PendingAiAsset {
  AssetId asset_id;
  /// Not a `Path`, which also keeps each of its steps: a million of those take half a gigabyte.
  std::string abs_path;
  std::string media_type;
  std::optional<double> duration_sec;
};

/// Those without a semantic analysis, newest first.
std::vector<PendingAiAsset> list_assets_pending_semantic(CatalogConnection& db);

/// The photos without a face analysis, newest first.
std::vector<PendingAiAsset> list_assets_pending_faces(CatalogConnection& db);

/// One asset, analysed or not. None when it is unknown, missing or offline.
std::optional<PendingAiAsset> get_asset_face_source(CatalogConnection& db, AssetId id);

}  // namespace grove
