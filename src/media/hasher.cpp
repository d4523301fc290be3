#include "media/hasher.h"

#include <array>
#include <mutex>

#include "base/text.h"

namespace grove {

Hasher::Hasher() {
  blake3_hasher_init(&state_);
  // With its first digest the library notes what the processor can do, and takes no lock for that.
  static std::once_flag first_digest;
  std::call_once(first_digest, [&] { hex_digest(); });
}

std::string Hasher::hex_digest() const {
  std::array<std::uint8_t, BLAKE3_OUT_LEN> digest;
  blake3_hasher_finalize(&state_, digest.data(), digest.size());
  return to_hex(digest);
}

}  // namespace grove
