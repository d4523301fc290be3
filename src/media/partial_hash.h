#pragma once

#include <cstdint>
#include <string>

#include "platform/descriptor.h"

namespace grove {

struct PartialHash {
  /// 64 lower-case hexadecimal digits.
  std::string hash;
  std::uint64_t size = 0;
};

/// A file's fingerprint: BLAKE3 over its size (8 bytes, little-endian), its first 64 KiB and, if it is longer, its last
/// 64 KiB. Catalogs store it, so it must never change. Any thread.
PartialHash compute_partial_hash(const Path& path);

/// The same for a file that is open for reading.
PartialHash compute_partial_hash(const Descriptor& file);

}  // namespace grove
