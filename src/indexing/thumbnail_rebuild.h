#pragma once

#include "indexing/root_scan.h"

namespace grove {

/// Throws all thumbnails away and starts a scan of the online roots, which makes them again; answers how many those
/// are. Refuses while a scan is going. Meanwhile it counts as one itself, and whatever its outcome, the roots that were
/// asked for in that time are scanned afterwards. `refresh_volumes` runs first. Any thread.
std::size_t rebuild_thumbnails(const ScanContext& context, JobThreads& jobs,
                               const std::function<void()>& refresh_volumes);

}  // namespace grove
