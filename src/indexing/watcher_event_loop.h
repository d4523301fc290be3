#pragma once

#include <stop_token>

#include "base/events.h"
#include "indexing/file_watchers.h"
#include "platform/mounts.h"
#include "settings/settings.h"

namespace grove {

/// What the watchers' thread works with. All that it refers to outlives the thread.
struct WatchContext {
  Catalog& catalog;
  const MountTable& mounts;
  EventSink& events;
  const SettingsStore& settings;
  /// For a root whose watcher has lost changes.
  std::function<void(RootId)> queue_scan;
};

/// The body of the thread that brings the catalog in line with what the watchers report, until the stop or the
/// channel's end. Renames and removals are applied at once, so that a file that was moved finds its asset. Files that
/// have arrived or changed settle together and are stored in their order. One that fails is left to the next scan,
/// without a word.
void watcher_event_loop(const WatchContext& context, Channel<WatchEvent>& channel, const std::stop_token& stop);

}  // namespace grove
