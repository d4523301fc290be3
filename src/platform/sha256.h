#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/paths.h"

using GChecksum = struct _GChecksum;

namespace grove {

/// SHA-256 over what it is fed, for checking a file against a digest that its publisher gives.
class Sha256 {
 public:
  Sha256();

  void feed(std::span<const char> bytes);

  /// 64 lower-case hexadecimal digits. Feeding ends with it.
  std::string hex_digest();

 private:
  struct Release {
    void operator()(GChecksum* state) const;
  };
  std::unique_ptr<GChecksum, Release> state_;
};

/// The digest of all of a file's bytes. Any thread.
std::string sha256_of_file(const Path& path);

}  // namespace grove
