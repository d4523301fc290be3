#pragma once

#include "db/connection.h"

namespace grove {

/// Measures the tables anew for the query planner if a large one has grown or shrunk by a quarter, and
/// says whether it did. Call it on the write connection after work that may have changed many rows: finding that
/// nothing is due takes milliseconds, measuring a million assets about two seconds.
bool refresh_planner_statistics(CatalogConnection& db);

}  // namespace grove
