#pragma once

#include "db/assets.h"

// A stack is a live photo (a photo and its video) or a burst, shown as one tile. Stacks are not kept up to date: they
// stay as they are from one rebuild to the next.

namespace grove {

inline constexpr std::int64_t kDefaultBurstWindowSec = 2;

struct StackRebuildSummary {
  std::int64_t live_photo_stacks = 0;
  std::int64_t burst_stacks = 0;
  std::int64_t total_stacked_assets = 0;
};
JSON_RECORD(StackRebuildSummary, live_photo_stacks, burst_stacks, total_stacked_assets);

/// Replaces all stacks in one transaction. The photos of a burst lie at most `burst_window_sec` apart; a window that is
/// not above 0 makes no bursts.
StackRebuildSummary rebuild_stacks(CatalogConnection& db, std::int64_t burst_window_sec);

/// The present members, photos first. Like `select_assets`, it touches no file.
std::vector<Asset> get_stack_members(CatalogConnection& db, StackId id);

}  // namespace grove
