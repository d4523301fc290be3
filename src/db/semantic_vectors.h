#pragma once

#include "db/connection.h"
#include "db/embedding.h"

// A photo has one vector without a time; a video has one for each key frame, with the frame's second.

namespace grove {

/// A vector without a time takes the place of the one before; one with a time is added.
void store_semantic_vector(CatalogConnection& db, AssetId id, std::optional<double> timestamp_sec,
                           std::span<const float> vector);

void delete_semantic_vectors(CatalogConnection& db, AssetId id);

void mark_semantic_done(CatalogConnection& db, AssetId id);

}  // namespace grove
