#pragma once

#include <span>

#include "db/connection.h"

namespace grove {

/// Runs `sql` for each asset in turn, as one unit, and answers how many rows that changed. The asset's id is ?1 and
/// `shared` follows from ?2 on. Any failure undoes it all, so a statement that is to pass over unknown ids says so in
/// its WHERE clause.
std::int64_t execute_for_each_asset(CatalogConnection& db, std::string_view sql, std::span<const AssetId> assets,
                                    const SqlParameters& shared = {});

}  // namespace grove
