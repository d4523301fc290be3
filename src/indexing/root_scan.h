#pragma once

#include "indexing/scan_state.h"
#include "platform/mounts.h"
#include "settings/settings.h"

namespace grove {

/// What an indexing run works with. All that it refers to outlives the run.
struct ScanContext {
  Catalog& catalog;
  const MountTable& mounts;
  EventSink& events;
  ScanState& scan;
  Path data_folder;
  /// As they were when the run began.
  AppSettings settings;
};

/// How many files are read or decoded at a time.
std::size_t indexing_worker_count(const AppSettings& settings);

/// Brings the catalog in line with one root: finds its files, stores the new and changed ones, then makes the missing
/// thumbnails. A root that is offline is passed over. One that is unplugged or unlinked meanwhile is given up, as on a
/// cancel, with nothing marked missing on that account. For the indexing job's thread.
void scan_root(const ScanContext& context, const Root& root);

}  // namespace grove
