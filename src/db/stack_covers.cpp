#include "db/stack_covers.h"

#include <algorithm>

#include "base/json.h"

namespace grove {
namespace {

/// For a longer list, going through all stacks in order is quicker than finding out which of them it touches.
constexpr std::size_t kShortList = 10'000;

constexpr const char* kMembersButCovers = R"(
  SELECT a.id FROM assets a INDEXED BY idx_assets_stack_id CROSS JOIN stacks s ON s.id = a.stack_id
  WHERE a.stack_id IN (SELECT listed.stack_id FROM json_each(?1) CROSS JOIN assets listed ON listed.id = value)
    AND a.is_missing = 0 AND a.id IS NOT s.cover_asset_id)";

constexpr const char* kSubstituteCovers = R"(
  SELECT COALESCE((SELECT id FROM assets INDEXED BY idx_assets_stack_id WHERE stack_id = s.id AND is_missing = 0
                   ORDER BY taken_at_epoch, id LIMIT 1), 0)
  FROM stacks s
  WHERE s.id IN (SELECT listed.stack_id FROM json_each(?1) CROSS JOIN assets listed ON listed.id = value)
    AND NOT EXISTS (SELECT 1 FROM assets INDEXED BY idx_assets_stack_id
                    WHERE stack_id = s.id AND id = s.cover_asset_id AND is_missing = 0))";

// Every stack's present members and the stacks' covers, each in the order of the stacks, are matched up here: looking
// up the stack of each member takes twice as long.
constexpr const char* kPresentMembers = R"(
  SELECT stack_id, id FROM assets INDEXED BY idx_assets_stack_id WHERE stack_id IS NOT NULL AND is_missing = 0
  ORDER BY stack_id)";
constexpr const char* kCovers = "SELECT id, cover_asset_id FROM stacks ORDER BY id";
constexpr const char* kEarliestPresent = R"(
  SELECT (SELECT id FROM assets INDEXED BY idx_assets_stack_id WHERE stack_id = value AND is_missing = 0
          ORDER BY taken_at_epoch, id LIMIT 1)
  FROM json_each(?1))";

/// The present members that their stacks' covers hide, and those that stand for stacks whose covers are not present.
struct HiddenMembers {
  std::vector<AssetId> hidden;
  std::vector<AssetId> substitutes;
};

HiddenMembers hidden_in_stacks_of(CatalogConnection& db, const std::vector<AssetId>& ids) {
  const SqlParameters listed{to_json(ids)};
  HiddenMembers members{.hidden = db.query_values<AssetId>(kMembersButCovers, listed)};
  if (!members.hidden.empty()) members.substitutes = db.query_values<AssetId>(kSubstituteCovers, listed);
  return members;
}

HiddenMembers hidden_in_all_stacks(CatalogConnection& db) {
  HiddenMembers members;
  std::vector<StackId> without_cover;
  Statement present = db.prepare(kPresentMembers);
  bool more = present.step();
  for (Statement stacks = db.prepare(kCovers); more && stacks.step();) {
    const auto stack = stacks.get<StackId>(0);
    const auto cover = stacks.get<std::optional<AssetId>>(1);
    // The members of a stack that no longer exists stand for themselves.
    while (more && present.get<StackId>(0) < stack) more = present.step();
    bool has_members = false, has_cover = false;
    for (; more && present.get<StackId>(0) == stack; more = present.step()) {
      const auto member = present.get<AssetId>(1);
      has_members = true;
      if (member == cover) {
        has_cover = true;
      } else {
        members.hidden.push_back(member);
      }
    }
    if (has_members && !has_cover) without_cover.push_back(stack);
  }
  if (!without_cover.empty())
    members.substitutes = db.query_values<AssetId>(kEarliestPresent, {to_json(without_cover)});
  return members;
}

}  // namespace

void keep_only_stack_covers(CatalogConnection& db, std::vector<AssetId>& ids) {
  const auto [members, substitutes] =
      ids.size() <= kShortList ? hidden_in_stacks_of(db, ids) : hidden_in_all_stacks(db);
  if (members.empty()) return;

  // The catalog counts ids up from 1, so a bit for each is the smallest and the quickest set.
  std::vector<bool> hidden(std::ranges::max(members).value + 1);
  const auto is_hidden = [&](AssetId id) { return id.value < std::ssize(hidden) && hidden.at(id.value); };
  for (const AssetId id : members) hidden.at(id.value) = true;
  for (const AssetId id : substitutes) {
    if (is_hidden(id)) hidden.at(id.value) = false;
  }
  std::erase_if(ids, is_hidden);
}

}  // namespace grove
