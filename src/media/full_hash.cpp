#include "media/full_hash.h"

#include "media/hasher.h"
#include "platform/files.h"

namespace grove {

std::string compute_full_hash(const Path& path) {
  Hasher hasher;
  for_each_block(path, [&](std::span<const char> block) { hasher.feed(block); });
  return hasher.hex_digest();
}

}  // namespace grove
