/*
 * Applies one statement to many assets inside a single immediate transaction and adds up the
 * changed rows.
 */
#include "db/asset_batch.h"

#include "db/transaction.h"

namespace grove {

std::int64_t execute_for_each_asset(CatalogConnection& db, std::string_view sql, std::span<const AssetId> assets,
                                    const SqlParameters& shared) {
  if (assets.empty()) return 0;
  // The first slot is a placeholder for ?1 that the loop overwrites with each id; the shared
  // values keep their places behind it.
  SqlParameters parameters{AssetId()};
  parameters.insert(parameters.end(), shared.begin(), shared.end());

  return with_immediate_transaction(db, [&] {
    std::int64_t changed = 0;
    for (const AssetId id : assets) {
      parameters.front() = id;
      changed += db.execute(sql, parameters);
    }
    return changed;
  });
}

}  // namespace grove
