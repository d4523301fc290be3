#include "db/tags.h"

#include "support/small_library.h"

namespace grove {
namespace {

struct Tags : SmallLibrary {
  TagId tag(const AssetIds& assets, std::string_view path) { return assign_tag_to_assets_tx(db, assets, path).id; }

  static std::vector<std::string> described(const std::vector<Tag>& tags) {
    std::vector<std::string> lines;
    for (const Tag& each : tags) lines.push_back(fmt::format("{}: {}", each.full_path, each.asset_count));
    return lines;
  }

  std::vector<std::string> listed() { return described(list_tags(db)); }
};

TEST_F(Tags, APathMakesOneTagForEachLevelAndAssignsTheLast) {
  const Tag deepest = assign_tag_to_assets_tx(db, AssetIds{one, one, kUnknown}, " A/B|C >> D ");

  EXPECT_EQ(deepest.name, "D");
  EXPECT_EQ(deepest.parent_id, find_tag_id(db, "A > B > C"));
  EXPECT_EQ(tag({two}, "A > B > C > D"), deepest.id);
  EXPECT_THAT(listed(), ElementsAre("A: 2", "A > B: 2", "A > B > C: 2", "A > B > C > D: 2"));

  tag({one}, "a");
  EXPECT_THAT(described(fetch_asset_tags(db, one)), ElementsAre("a: 0", "A > B > C > D: 0"));
}

TEST_F(Tags, AFailedAssignmentLeavesNothingBehind) {
  for (const char* blank : {"", " > / | "})
    EXPECT_EQ(failure_of([&] { tag({one}, blank); }), "Tag-Name darf nicht leer sein.");

  break_on(fmt::format("INSERT ON asset_tags WHEN NEW.asset_id = {}", two));
  EXPECT_EQ(failure_of([&] { tag({one, two}, "A/B"); }), "kaputt");
  EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(Tags, CountsTakeInTheSubtreeOncePerPresentAsset) {
  alter(two, "is_archived = 1");
  alter(three, "is_missing = 1");
  tag({one, three}, "Reisen");
  tag({one, three}, "Reisen/Oslo");
  tag({two}, "reisen/Rom");
  tag({one}, "Reisende/x");
  tag({}, "R%");

  EXPECT_THAT(listed(), UnorderedElementsAre("R%: 0", "Reisen: 2", "reisen: 2", "Reisen > Oslo: 1", "reisen > Rom: 1",
                                             "Reisende: 1", "Reisende > x: 1"));
}

TEST_F(Tags, RemovingPrunesUpwardsUntilATagIsInUse) {
  const TagId top = tag({one}, "A");
  const TagId leaf = tag({one, two}, "A/B/C");
  alter(two, "is_missing = 1");

  remove_tag_from_assets_tx(db, AssetIds{one}, top);
  remove_tag_from_assets_tx(db, AssetIds{one}, leaf);
  EXPECT_THAT(listed(), ElementsAre("A: 0", "A > B: 0", "A > B > C: 0"));

  const TagId sibling = tag({}, "A/X");
  remove_tag_from_assets_tx(db, AssetIds{two}, leaf);
  EXPECT_THAT(listed(), ElementsAre("A: 0", "A > X: 0"));

  remove_tag_from_assets_tx(db, {}, sibling);
  remove_tag_from_assets_tx(db, AssetIds{one}, sibling);
  EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(Tags, DeletingTakesTheSubtreeAndLeavesTheParent) {
  tag({one}, "A/B/C");

  delete_tag(db, find_tag_id(db, "A > B").value());

  EXPECT_THAT(listed(), ElementsAre("A: 0"));
  EXPECT_THAT(fetch_asset_tags(db, one), IsEmpty());
}

}  // namespace
}  // namespace grove
