#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace grove {

/// The most memory that this process has held since it was made, above what it held then.
class PeakMemory {
 public:
  PeakMemory() {
    // Sets the peak to what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = status_bytes("VmRSS:");
  }

  std::uint64_t gained() const { return status_bytes("VmHWM:") - start_; }

 private:
  static std::uint64_t status_bytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * 1024;
    ADD_FAILURE() << "no " << field;
    return 0;
  }

  std::uint64_t start_ = 0;
};

}  // namespace grove
