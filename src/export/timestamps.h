#pragma once

#include <fmt/core.h>

#include <chrono>
#include <string>

#include "base/time.h"

// Times as they stand in the names of exported files.

namespace grove {

/// Since 1970-01-01 UTC.
inline std::int64_t now_milliseconds() {
  const auto now = std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

/// "2025-03-01"
inline std::string date_stamp(const CivilTime& time) {
  return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

}  // namespace grove
