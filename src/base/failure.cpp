#include "base/failure.h"

#include <cstdio>
#include <cstring>

namespace grove {
namespace {

// Unlike strerror, this is safe on any thread and does not follow the locale.
std::string describe(int code) {
  const char* text = strerrordesc_np(code);
  return fmt::format("{} (os error {})", text ? text : "Unknown error", code);
}

}  // namespace

SystemFailure::SystemFailure(int code) : Failure(describe(code)), code_(code) {}

void log_warning(std::string_view text) {
  const std::string line = std::string(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace grove
