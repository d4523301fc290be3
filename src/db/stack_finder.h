#pragma once

#include "db/connection.h"

namespace grove {

struct FoundStack {
  AssetId cover;
  std::vector<AssetId> members;
};

struct FoundStacks {
  /// The files of one folder that share their stem, if a photo and a video are among them.
  std::vector<FoundStack> live_photos;
  /// Three or more of a folder's other photos, crops aside, that one camera model took in quick succession.
  std::vector<FoundStack> bursts;
};

/// Looks at the present assets, one folder at a time, and changes nothing.
FoundStacks find_stacks(CatalogConnection& db, std::int64_t burst_window_sec);

}  // namespace grove
