#include "db/embedding.h"

#include <algorithm>
#include <bit>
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

float dot_product(std::span<const float> one, std::span<const float> other) {
  return std::inner_product(one.begin(), one.end(), other.begin(), 0.0F);
}

}  // namespace grove
