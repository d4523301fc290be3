/*
 * Wraps GLib's checksum, which files are fed through block by block.
 */
#include "platform/sha256.h"

#include <glib.h>

#include "platform/files.h"

namespace grove {

void Sha256::Release::operator()(GChecksum* state) const {
  g_checksum_free(state);
}

Sha256::Sha256() : state_(g_checksum_new(G_CHECKSUM_SHA256)) {}

void Sha256::feed(std::span<const char> bytes) {
  g_checksum_update(state_.get(), reinterpret_cast<const guchar*>(bytes.data()), gssize(bytes.size()));
}

std::string Sha256::hex_digest() {
  // GLib closes the checksum here and keeps the text itself, so the result is a copy.
  return g_checksum_get_string(state_.get());
}

std::string sha256_of_file(const Path& path) {
  Sha256 digest;
  for_each_block(path, [&](std::span<const char> block) { digest.feed(block); });
  return digest.hex_digest();
}

}  // namespace grove
