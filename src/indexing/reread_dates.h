#pragma once

#include <span>

#include "base/time.h"
#include "db/connection.h"
#include "platform/paths.h"

// Capture times that an older scan took from an instant were filed by UTC. Those of unchanged files are read again,
// once, without touching anything else of their assets.

namespace grove {

struct DateToReread {
  AssetId asset;
  /// Text, as a thumbnail job keeps it.
  std::string source;
};

struct RereadDate {
  AssetId asset;
  Epoch taken_at = 0;
  std::string date_source;
};

/// Reads the file's capture time as a new scan would. Never fails. Any thread.
RereadDate reread_date(const DateToReread& file, bool filename_date_heuristic);

/// Stores each time that comes from where the stored one came from, and marks every asset as read again: a probe that
/// failed now would not do better next time. A date edited meanwhile stays. Under the catalog's lock.
void store_reread_dates(CatalogConnection& db, std::span<const RereadDate> dates);

}  // namespace grove
