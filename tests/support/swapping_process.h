#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>

#include "platform/paths.h"

namespace grove {

/// Another program that exchanges two names with `renameat2(RENAME_EXCHANGE)` as fast as it can, from a process of its
/// own, so that it does not wait for the test's threads. A folder and a link beside it take each other's places all
/// the while.
class SwappingProcess {
 public:
  SwappingProcess(const Path& one, const Path& other);
  SwappingProcess(const SwappingProcess&) = delete;
  SwappingProcess& operator=(const SwappingProcess&) = delete;
  /// Stops it if `stop` has not.
  ~SwappingProcess();

  /// Ends the swapping, with each name where it began, and answers how many swaps there were.
  std::uint64_t stop();

  /// The swaps so far.
  std::uint64_t swaps() const;

 private:
  struct Shared {
    std::atomic<bool> done;
    std::atomic<std::uint64_t> swaps;
  };

  Shared* shared_ = nullptr;
  pid_t child_ = -1;
};

}  // namespace grove
