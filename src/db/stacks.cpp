/*
 * Replaces the stored stacks with freshly found ones. The old rows are cleared, `find_stacks`
 * looks for groups, and each group becomes a row in `stacks` to which its members then point
 * through `stack_id`. `rebuild_stacks` wraps all of this in one transaction, so a failure halfway
 * brings the old stacks back.
 */
#include "db/stacks.h"

#include "db/stack_finder.h"
#include "db/transaction.h"

namespace grove {
namespace {

void clear_stacks(CatalogConnection& db) {
  // The references go before the rows, so no asset ever points at a deleted stack.
  db.execute("UPDATE assets SET stack_id = NULL WHERE stack_id IS NOT NULL");
  db.execute("DELETE FROM stacks");
}

/// Answers how many assets were stacked.
std::int64_t store_stacks(CatalogConnection& db, std::string_view type, const std::vector<FoundStack>& stacks) {
  std::int64_t stacked = 0;
  for (const FoundStack& stack : stacks) {
    const auto id =
        db.insert<StackId>("INSERT INTO stacks (stack_type, cover_asset_id) VALUES (?1, ?2)", {type, stack.cover});
    for (const AssetId member : stack.members)
      stacked += db.execute("UPDATE assets SET stack_id = ?1 WHERE id = ?2", {id, member});
  }
  return stacked;
}

StackRebuildSummary rebuild_stacks_tx(CatalogConnection& db, std::int64_t burst_window_sec) {
  clear_stacks(db);
  const FoundStacks found = find_stacks(db, burst_window_sec);
  const std::int64_t in_live_photos = store_stacks(db, "live_photo", found.live_photos);
  const std::int64_t in_bursts = store_stacks(db, "burst", found.bursts);
  // One live photo of 2 files and one burst of 5 photos give 1, 1 and 7.
  return {std::ssize(found.live_photos), std::ssize(found.bursts), in_live_photos + in_bursts};
}

}  // namespace

StackRebuildSummary rebuild_stacks(CatalogConnection& db, std::int64_t burst_window_sec) {
  return with_immediate_transaction(db, [&] { return rebuild_stacks_tx(db, burst_window_sec); });
}

std::vector<Asset> get_stack_members(CatalogConnection& db, StackId id) {
  return select_assets(db, "WHERE a.stack_id = ?1 AND a.is_missing = 0 ORDER BY a.media_type, a.file_name", {id});
}

}  // namespace grove
