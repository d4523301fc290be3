/*
 * Feeds a hasher the file's size, then its head and, for longer files, its tail, so the work stays
 * bounded however large the file is.
 */
#include "media/partial_hash.h"

#include <array>

#include "media/hasher.h"
#include "platform/descriptor.h"

namespace grove {
namespace {

constexpr std::size_t kWindowBytes = 65'536;

void feed_size(Hasher& hasher, std::uint64_t size) {
  std::array<char, 8> bytes;
  // Shifting makes the byte order independent of the processor: a size of 258 gives 2, 1 and then
  // six zeros.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(size >> (8 * i));
  hasher.feed(bytes);
}

void feed_window(Hasher& hasher, const Descriptor& file, std::uint64_t offset) {
  std::array<char, kWindowBytes> window;
  hasher.feed({window.data(), file.read_at(offset, window)});
}

}  // namespace

PartialHash compute_partial_hash(const Path& path) {
  return compute_partial_hash(with_prefix("Datei nicht lesbar: ", [&] { return Descriptor::open_regular_file(path); }));
}

PartialHash compute_partial_hash(const Descriptor& file) {
  const std::uint64_t size = with_prefix("Metadaten nicht lesbar: ", [&] { return file.size(); });

  Hasher hasher;
  feed_size(hasher, size);
  with_prefix("Lesefehler Kopf: ", [&] { feed_window(hasher, file, 0); });
  // The two windows may overlap: at 70,000 bytes the tail starts at 4,464, and the shared bytes
  // are hashed twice. Stored hashes depend on that.
  if (size > kWindowBytes) with_prefix("Lesefehler Ende: ", [&] { feed_window(hasher, file, size - kWindowBytes); });
  return {hasher.hex_digest(), size};
}

}  // namespace grove
