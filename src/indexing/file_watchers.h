#pragma once

#include <map>
#include <memory>

#include "base/channel.h"
#include "db/roots.h"
#include "platform/folder_watcher.h"

namespace grove {

/// A change that may matter to the catalog. Its paths are UTF-8 and pass the root's skip rules.
struct WatchEvent {
  /// As it was when its watcher started.
  std::shared_ptr<const Root> root;
  FolderChange change;
};

struct RootWatch {
  std::shared_ptr<const Root> root;
  std::unique_ptr<FolderWatcher> watcher;
};

/// The roots' watchers, and the channel through which they reach `watcher_event_loop`.
struct WatcherState {
  Channel<WatchEvent> channel;
  Guarded<std::map<RootId, RootWatch>> watchers;
};

/// Leaves one watcher running for every online root. A root keeps the one it has unless its place or its exclude
/// patterns have changed; one that cannot be watched goes without. Never fails, and does not wait for a large tree. Any
/// thread, outside the catalog's lock.
void restart_file_watchers(WatcherState& state, Catalog& catalog, const Path& data_folder);

}  // namespace grove
