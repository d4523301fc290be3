#include "db/asset_query.h"

#include <algorithm>

#include "db/asset_query_condition.h"
#include "db/match_memory.h"
#include "db/stack_covers.h"

namespace grove {
namespace {

constexpr std::int64_t kMaxPageSize = 1000;

void list_matches(CatalogConnection& db, const AssetCondition& condition, bool collapse_stacks, Matches& matches) {
  const std::string sql = fmt::format("SELECT a.id {} {}", condition.from_where(), kNewestFirst);
  for (Statement rows = db.prepare(sql, condition.parameters()); rows.step();)
    matches.ids.push_back(rows.get<AssetId>(0));
  if (collapse_stacks) keep_only_stack_covers(db, matches.ids);
  matches.total = std::ssize(matches.ids);
}

std::int64_t count_matches(CatalogConnection& db, const AssetCondition& condition) {
  return db.query_value<std::int64_t>("SELECT COUNT(*) " + condition.from_where(), condition.parameters()).value();
}

const Matches& find_matches(CatalogConnection& db, const AssetQuery& query) {
  const AssetCondition condition = build_asset_condition(db, query);
  const bool collapse_stacks = query.collapse_stacks == true;
  const bool needs_ids = query.limit != 0 || collapse_stacks;
  const std::string description = fmt::format("{} {} {}", needs_ids, collapse_stacks, condition.from_where());
  const auto find = [&](Matches& matches) {
    if (needs_ids) {
      list_matches(db, condition, collapse_stacks, matches);
    } else {
      matches.total = count_matches(db, condition);
    }
  };
  return with_prefix("Count-Query Fehler: ", [&]() -> const Matches& {
    return db.match_memory().recall(db, description, condition.parameters(), find);
  });
}

}  // namespace

AssetPage run_asset_query(CatalogConnection& db, const AssetQuery& query) {
  const Matches& matches = find_matches(db, query);
  AssetPage page{.total = matches.total, .offset = std::max<std::int64_t>(query.offset, 0)};
  if (query.limit == 0) return page;

  const std::int64_t first = std::min(page.offset, page.total);
  const std::int64_t last = std::min(first + std::clamp<std::int64_t>(query.limit, 1, kMaxPageSize), page.total);
  page.items = select_assets_by_id(db, std::span(matches.ids).subspan(first, last - first));
  return page;
}

}  // namespace grove
