#pragma once

#include "db/connection.h"

namespace grove {

/// Whether hanging `item` under `new_parent` could close a circle in `table`, a tree stored by `parent_id`. It answers
/// true, too, when the top is more than 64 levels above `new_parent`.
bool would_close_cycle(CatalogConnection& db, std::string_view table, std::int64_t item, std::int64_t new_parent);

}  // namespace grove
