#pragma once

#include "ai/ai_state.h"
#include "db/embedding.h"
#include "db/records.h"

namespace grove {

struct EmbeddedFace {
  FaceBox bbox{};
  Embedding embedding;
};

struct StoredFace {
  FaceId face_id;
  PersonId person_id;
};

struct StoredFaces {
  /// One for each given face, in that order. None when the photo is gone, or someone else has analysed it meanwhile.
  std::vector<StoredFace> faces;
  /// The photo's former faces that are no more.
  std::vector<FaceId> removed;
};

// The only way for faces into the catalog. Each goes to the person it matches or to a new one, and no two of a photo to
// the same. The photo then counts as analysed. On failure nothing changes. `db` is the write connection, locked.

/// A photo that has changed still has its former faces. One in the place of a new face stays, with its person. The
/// others go, unless they hold something that the user entered.
StoredFaces store_asset_faces(AiState& ai, CatalogConnection& db, AssetId asset, std::span<const EmbeddedFace> faces);

/// Starts afresh, whether the photo was analysed or not: all its former faces go.
StoredFaces replace_asset_faces(AiState& ai, CatalogConnection& db, AssetId asset, std::span<const EmbeddedFace> faces);

}  // namespace grove
