/*
 * Feeds a file block by block to a BLAKE3 hasher, so that memory use does not grow with its size.
 */
#include "media/full_hash.h"

#include <array>

#include "media/hasher.h"
#include "platform/files.h"

namespace grove {

std::string compute_full_hash(const Path& path) {
  Hasher hasher;
  for_each_block(path, [&](std::span<const char> block) { hasher.feed(block); });
  return hasher.hex_digest();
}

std::string compute_full_hash(const Descriptor& file) {
  Hasher hasher;
  std::array<char, 65'536> block;
  // Advances by what was actually read, so short reads skip nothing; zero bytes end the loop.
  for (std::uint64_t offset = 0; const std::size_t size = file.read_at(offset, block); offset += size)
    hasher.feed({block.data(), size});
  return hasher.hex_digest();
}

}  // namespace grove
