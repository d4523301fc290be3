#include "media/partial_hash.h"

#include <blake3.h>

#include <array>

#include "base/text.h"
#include "platform/descriptor.h"

namespace grove {
namespace {

constexpr std::size_t kWindowBytes = 65'536;

void feed_size(blake3_hasher& hasher, std::uint64_t size) {
  std::array<std::uint8_t, 8> bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
  blake3_hasher_update(&hasher, bytes.data(), bytes.size());
}

void feed_window(blake3_hasher& hasher, const Descriptor& file, std::uint64_t offset) {
  std::array<char, kWindowBytes> window;
  blake3_hasher_update(&hasher, window.data(), file.read_at(offset, window));
}

}  // namespace

PartialHash compute_partial_hash(const Path& path) {
  const Descriptor file = with_prefix("Datei nicht lesbar: ", [&] { return Descriptor::open_regular_file(path); });
  const std::uint64_t size = with_prefix("Metadaten nicht lesbar: ", [&] { return file.size(); });

  blake3_hasher hasher;
  blake3_hasher_init(&hasher);
  feed_size(hasher, size);
  with_prefix("Lesefehler Kopf: ", [&] { feed_window(hasher, file, 0); });
  if (size > kWindowBytes) with_prefix("Lesefehler Ende: ", [&] { feed_window(hasher, file, size - kWindowBytes); });

  std::array<std::uint8_t, BLAKE3_OUT_LEN> digest;
  blake3_hasher_finalize(&hasher, digest.data(), digest.size());
  return {to_hex(digest), size};
}

}  // namespace grove
