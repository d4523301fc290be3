#include "media/full_hash.h"

#include <array>

#include "media/hasher.h"
#include "platform/descriptor.h"

namespace grove {

std::string compute_full_hash(const Path& path) {
  const Descriptor file = Descriptor::open_regular_file(path);
  Hasher hasher;
  std::array<char, 65'536> block;
  while (const std::size_t size = file.read_some(block)) hasher.feed({block.data(), size});
  return hasher.hex_digest();
}

}  // namespace grove
