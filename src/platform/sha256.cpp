#include "platform/sha256.h"

#include <glib.h>

#include <array>

#include "platform/descriptor.h"

namespace grove {

void Sha256::Release::operator()(GChecksum* state) const {
  g_checksum_free(state);
}

Sha256::Sha256() : state_(g_checksum_new(G_CHECKSUM_SHA256)) {}

void Sha256::feed(std::span<const char> bytes) {
  g_checksum_update(state_.get(), reinterpret_cast<const guchar*>(bytes.data()), gssize(bytes.size()));
}

std::string Sha256::hex_digest() {
  return g_checksum_get_string(state_.get());
}

std::string sha256_of_file(const Path& path) {
  const Descriptor file = Descriptor::open_regular_file(path);
  Sha256 digest;
  std::array<char, 65'536> block;
  while (const std::size_t size = file.read_some(block)) digest.feed({block.data(), size});
  return digest.hex_digest();
}

}  // namespace grove
