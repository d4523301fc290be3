#pragma once

#include <cstdint>
#include <string>

#include "platform/paths.h"

namespace grove {

struct PartialHash {
  /// 64 lower-case hexadecimal digits.
  std::string hash;
  std::uint64_t size = 0;
};

/// A file's fingerprint: BLAKE3 over its size (8 bytes, little-endian), its first 64 KiB and, if it is longer, its last
/// 64 KiB. Catalogs store it, so it must never change. Any thread.
PartialHash compute_partial_hash(const Path& path);

}  // namespace grove
