#pragma once

#include <blake3.h>

#include <span>
#include <string>

namespace grove {

/// BLAKE3 over what it is fed. For this folder's own sources only, since it shows the library's header.
class Hasher {
 public:
  Hasher();

  void feed(std::span<const char> bytes) { blake3_hasher_update(&state_, bytes.data(), bytes.size()); }

  /// 64 lower-case digits.
  std::string hex_digest() const;

 private:
  blake3_hasher state_;
};

}  // namespace grove
