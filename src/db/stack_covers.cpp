#include "db/stack_covers.h"

#include <algorithm>

#include "base/json.h"

namespace grove {
namespace {

/// For a longer list, going through all stacks in order is quicker than finding out which of them it touches.
constexpr std::size_t kShortList = 10'000;

constexpr std::string_view kAllStacks = "IS NOT NULL";
constexpr std::string_view kStacksOfList =
    "IN (SELECT listed.stack_id FROM json_each(?1) CROSS JOIN assets listed ON listed.id = value)";

constexpr const char* kMembersButCovers = R"(
  SELECT a.id FROM assets a INDEXED BY idx_assets_stack_id CROSS JOIN stacks s ON s.id = a.stack_id
  WHERE a.stack_id {} AND a.is_missing = 0 AND a.id IS NOT s.cover_asset_id)";

constexpr const char* kSubstituteCovers = R"(
  SELECT COALESCE((SELECT id FROM assets INDEXED BY idx_assets_stack_id WHERE stack_id = s.id AND is_missing = 0
                   ORDER BY taken_at_epoch, id LIMIT 1), 0)
  FROM stacks s
  WHERE s.id {} AND NOT EXISTS (SELECT 1 FROM assets INDEXED BY idx_assets_stack_id
                                WHERE stack_id = s.id AND id = s.cover_asset_id AND is_missing = 0))";

}  // namespace

void keep_only_stack_covers(CatalogConnection& db, std::vector<AssetId>& ids) {
  const bool is_short = ids.size() <= kShortList;
  const std::string_view stacks = is_short ? kStacksOfList : kAllStacks;
  const SqlParameters parameters = is_short ? SqlParameters{to_json(ids)} : SqlParameters{};

  const auto members = db.query_values<AssetId>(fmt::format(kMembersButCovers, stacks), parameters);
  if (members.empty()) return;

  // The catalog counts ids up from 1, so a bit for each is the smallest and the quickest set.
  std::vector<bool> hidden(std::ranges::max(members).value + 1);
  const auto is_hidden = [&](AssetId id) { return id.value < std::ssize(hidden) && hidden.at(id.value); };
  for (const AssetId id : members) hidden.at(id.value) = true;
  for (const AssetId id : db.query_values<AssetId>(fmt::format(kSubstituteCovers, stacks), parameters)) {
    if (is_hidden(id)) hidden.at(id.value) = false;
  }
  std::erase_if(ids, is_hidden);
}

}  // namespace grove
