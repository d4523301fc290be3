/*
 * Moves vectors between catalog bytes and floats, and scales and compares them; `dot_product`
 * gives a cosine only for vectors that are already scaled.
 */
#include "db/embedding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace grove {

static_assert(std::endian::native == std::endian::little);

Embedding embedding_from_blob(Blob blob) {
  Embedding embedding(blob.size() / sizeof(float));
  const auto bytes = std::as_writable_bytes(std::span(embedding));
  std::ranges::copy(blob.first(bytes.size()), bytes.begin());
  return embedding;
}

Blob embedding_as_blob(std::span<const float> embedding) {
  return std::as_bytes(embedding);
}

// `other` must be at least as long as `one`, whose length sets how many values are read.
float dot_product(std::span<const float> one, std::span<const float> other) {
  return std::inner_product(one.begin(), one.end(), other.begin(), 0.0F);
}

Embedding normalize_embedding(Embedding vector) {
  constexpr float kSmallestNorm = 1e-8F;
  std::ranges::replace_if(vector, [](float value) { return !std::isfinite(value); }, 0.0F);
  const float norm = std::sqrt(dot_product(vector, vector));
  // Finite values can still overflow: 1e20 squared is infinite as a float, and such a vector
  // becomes all zeros too.
  const bool has_direction = norm > kSmallestNorm && std::isfinite(norm);
  for (float& value : vector) value = has_direction ? value / norm : 0;
  return vector;
}

}  // namespace grove
