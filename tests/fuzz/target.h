#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "platform/descriptor.h"

namespace grove {

/// Each target defines this. A crash, a hang and any exception that it lets out are findings.
void fuzz(std::string_view input);

inline void require(bool condition, std::string_view promise) {
  if (condition) return;
  log_warning(fmt::format("broken promise: {}", promise));
  std::abort();
}

/// A file that lies in memory, for code that wants a path.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) { file_.write_all(bytes); }
  Path path() const { return fmt::format("/proc/self/fd/{}", file_.number()); }

 private:
  Descriptor file_{system_call([] { return ::memfd_create("input", MFD_CLOEXEC); })};
};

}  // namespace grove

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grove::fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
