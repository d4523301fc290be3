#include "media/full_hash.h"

#include <blake3.h>

#include <array>

#include "base/text.h"
#include "platform/descriptor.h"

namespace grove {

std::string compute_full_hash(const Path& path) {
  const Descriptor file = Descriptor::open_regular_file(path);
  blake3_hasher hasher;
  blake3_hasher_init(&hasher);
  std::array<char, 65'536> block;
  while (const std::size_t size = file.read_some(block)) blake3_hasher_update(&hasher, block.data(), size);

  std::array<std::uint8_t, BLAKE3_OUT_LEN> digest;
  blake3_hasher_finalize(&hasher, digest.data(), digest.size());
  return to_hex(digest);
}

}  // namespace grove
