#include "db/asset_query.h"

#include <algorithm>

#include "db/asset_query_condition.h"
#include "db/match_memory.h"
#include "db/stack_covers.h"

namespace grove {
namespace {

constexpr std::int64_t kMaxPageSize = 1000;
/// Room that is not used costs nothing, while growing to this size step by step takes as long as the query.
constexpr std::size_t kRoomForIds = 1 << 20;

Matches list_matches(CatalogConnection& db, const AssetCondition& condition, bool collapse_stacks) {
  Matches matches;
  matches.ids.reserve(kRoomForIds);
  const std::string sql = fmt::format("SELECT a.id {} {}", condition.from_where(), kNewestFirst);
  for (Statement rows = db.prepare(sql, condition.parameters()); rows.step();)
    matches.ids.push_back(rows.get<AssetId>(0));
  if (collapse_stacks) keep_only_stack_covers(db, matches.ids);
  if (matches.ids.size() < matches.ids.capacity() / 2) matches.ids.shrink_to_fit();
  matches.total = std::ssize(matches.ids);
  return matches;
}

Matches count_matches(CatalogConnection& db, const AssetCondition& condition) {
  return {db.query_value<std::int64_t>("SELECT COUNT(*) " + condition.from_where(), condition.parameters()).value()};
}

std::shared_ptr<const Matches> find_matches(CatalogConnection& db, const AssetQuery& query) {
  const AssetCondition condition = build_asset_condition(db, query);
  const bool collapse_stacks = query.collapse_stacks == true;
  const bool needs_ids = query.limit != 0 || collapse_stacks;
  const std::string description = fmt::format("{} {} {}", needs_ids, collapse_stacks, condition.from_where());
  return with_prefix("Count-Query Fehler: ", [&] {
    return db.match_memory().recall(db, description, condition.parameters(), [&] {
      return needs_ids ? list_matches(db, condition, collapse_stacks) : count_matches(db, condition);
    });
  });
}

}  // namespace

AssetPage run_asset_query(CatalogConnection& db, const AssetQuery& query) {
  const auto matches = find_matches(db, query);
  AssetPage page{.total = matches->total, .offset = std::max<std::int64_t>(query.offset, 0)};
  if (query.limit == 0) return page;

  const std::int64_t first = std::min(page.offset, page.total);
  const std::int64_t last = std::min(first + std::clamp<std::int64_t>(query.limit, 1, kMaxPageSize), page.total);
  page.items = select_assets_by_id(db, std::span(matches->ids).subspan(first, last - first));
  return page;
}

}  // namespace grove
