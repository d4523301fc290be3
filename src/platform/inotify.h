#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"

namespace grove {

/// One queue of the kernel's file notifications. Every operation fails with a `SystemFailure`.
class Inotify {
 public:
  struct Event {
    int watch = 0;
    std::uint32_t mask = 0;
    /// The same in both halves of a rename.
    std::uint32_t cookie = 0;
    /// Empty when the event is about the watched folder itself.
    std::string name;
  };

  Inotify();

  /// A folder that is watched already keeps its number.
  int add_watch(const Path& folder, std::uint32_t mask) const;

  /// Never fails: the watch may have ended with its folder.
  void remove_watch(int watch) const;

  /// The next events. Empty after `patience`, if there is one, or after `interrupt`.
  std::vector<Event> read(std::optional<std::chrono::milliseconds> patience) const;

  /// Ends this and every later wait. Any thread; never fails.
  void interrupt() const;

 private:
  Descriptor queue_;
  Descriptor interruption_;
};

}  // namespace grove
