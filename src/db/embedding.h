#pragma once

#include <span>
#include <vector>

#include "db/statement.h"

namespace grove {

/// What a model makes of a face, a picture or a text; of length 1. The catalog stores it as little-endian floats.
using Embedding = std::vector<float>;

/// Bytes beyond the last whole float are ignored.
Embedding embedding_from_blob(Blob blob);

/// Points into `embedding`.
Blob embedding_as_blob(std::span<const float> embedding);

/// The similarity of two embeddings of one length, summed in index order so that it is the same everywhere.
float dot_product(std::span<const float> one, std::span<const float> other);

/// Scales to length 1. Values that are not finite count as 0, and a vector without a direction becomes all zeros.
Embedding normalize_embedding(Embedding vector);

}  // namespace grove
