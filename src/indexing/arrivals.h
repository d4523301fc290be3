#pragma once

#include "indexing/settling.h"
#include "indexing/watcher_event_loop.h"

namespace grove {

/// Reads the files in parallel, stores them in their order, and makes their thumbnails. A file that the catalog knows
/// as it is costs one lookup. Answers whether the library has changed.
bool index_settled_files(const WatchContext& context, const Root& root, std::span<const SettledFile> files,
                         const std::stop_token& stop);

}  // namespace grove
