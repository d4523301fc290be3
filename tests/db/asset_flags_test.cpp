/*
 * Checks the small marks on an asset, its rating, colour label, pick flag and favourite mark, by
 * reading the stored column after each update. Values are tidied on the way in, not refused.
 */
#include "db/asset_flags.h"

#include "support/small_library.h"

namespace grove {
namespace {

using AssetFlags = SmallLibrary;

TEST_F(AssetFlags, ValuesAreTidiedBeforeTheyAreStored) {
  // Ratings are brought into 0 to 5: 9 becomes 5 and -3 becomes 0.
  for (const auto& [given, kept] : {std::pair{9, "5"}, {-3, "0"}, {3, "3"}}) {
    update_asset_rating(db, one, given);
    EXPECT_EQ(stored(one, "rating"), kept);
  }

  using Case = std::pair<std::optional<std::string>, std::string>;
  // Labels are trimmed, also of a no-break space, and blank ones become NULL.
  for (const auto& [given, kept] : {Case{" red\u00a0", "red"}, {"  ", "NULL"}, {"teal", "teal"}, {{}, "NULL"}}) {
    update_asset_color_label(db, one, given);
    EXPECT_EQ(stored(one, "color_label"), kept);
  }
  // Flags must match in case, so "Pick" is stored as NULL.
  for (const auto& [given, kept] : {Case{"pick", "pick"}, {"Pick", "NULL"}, {"reject", "reject"}, {{}, "NULL"}}) {
    update_asset_pick_flag(db, one, given);
    EXPECT_EQ(stored(one, "pick_flag"), kept);
  }
  EXPECT_EQ(stored(two, "rating"), "0");
}

TEST_F(AssetFlags, TheFavouriteMarkFlipsAndOnlyItMindsAnUnknownAsset) {
  EXPECT_TRUE(toggle_asset_favorite(db, one));
  EXPECT_FALSE(toggle_asset_favorite(db, one));

  // The toggle answers with the new state and fails without a row; an update of no row passes
  // silently.
  EXPECT_EQ(failure_of([&] { toggle_asset_favorite(db, kUnknown); }), "Query returned no rows");
  EXPECT_NO_THROW(update_asset_rating(db, kUnknown, 3));
}

}  // namespace
}  // namespace grove
