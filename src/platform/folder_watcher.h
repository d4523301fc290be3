#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/paths.h"

namespace grove {

struct FolderChange {
  enum class Kind {
    /// A file has appeared, changed or gone. Look at the disk to learn which.
    file,
    /// Files anywhere below this folder may have gone without a word of their own.
    folder,
    /// A file or a folder has moved from `path` to `new_path`, both watched. The usual news of both paths follows.
    renamed,
    /// Changes were lost, anywhere.
    overflow,
  };

  Kind kind = Kind::file;
  /// Both are relative to the watched folder, which itself is "".
  std::string path;
  std::string new_path;
};

/// Reports the changes in a folder and all below it, in their order, until it is destroyed. It follows no links. A
/// folder that appears is reported with all the files that it already holds.
class FolderWatcher {
 public:
  /// Both are called on the watcher's own thread, which hears nothing while they run. They must not throw.
  struct Listener {
    /// Whether a folder, by its relative path, is to be watched.
    std::function<bool(const std::string&)> wants_folder;
    std::function<void(FolderChange)> on_change;
  };

  /// Returns within a moment, however large the tree or slow the disk. Watching a large tree takes longer; what comes
  /// and goes meanwhile is still reported. Fails with a `SystemFailure` when the system has no watcher to spare.
  FolderWatcher(Path folder, Listener listener);

  /// True once the folder has proved unwatchable, or was moved, removed or unmounted. Nothing is reported after that.
  bool has_ended() const { return has_ended_; }

 private:
  class Session;

  std::atomic<bool> has_ended_ = false;
  std::jthread thread_;
};

}  // namespace grove
