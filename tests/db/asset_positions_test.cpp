/*
 * Checks that an asset's position and its point in the map's index change together, reading both
 * in one row.
 */
#include "db/asset_positions.h"

#include "support/small_library.h"

namespace grove {
namespace {

struct AssetPositions : SmallLibrary {
  /// The stored position and label, then the point in the map's index.
  std::string place_of(AssetId id) {
    // The left join keeps an asset without a point and shows it as nulls.
    constexpr const char* kPlace = R"(
      SELECT json_array(lat, lon, location_label, min_lat, max_lon)
      FROM media_meta LEFT JOIN assets_gps_rtree USING (asset_id) WHERE asset_id = ?1)";
    return db.query_value<std::string>(kPlace, {id}).value();
  }
};

TEST_F(AssetPositions, APositionIsSetMovedAndClearedWithItsPointOnTheMap) {
  // Without its row of metadata, the update has to create one.
  db.execute("DELETE FROM media_meta WHERE asset_id = ?1", {two});
  EXPECT_EQ(batch_update_gps(db, {{one, two}, 48, 11.5, " München "}), 2);
  EXPECT_EQ(place_of(two), R"([48.0,11.5,"München",48.0,11.5])");

  // A blank label keeps the old one.
  batch_update_gps(db, {{one}, -1.25, 2, "  "});
  EXPECT_EQ(place_of(one), R"([-1.25,2.0,"München",-1.25,2.0])");

  // One missing coordinate clears everything, label included, and here an unknown id does no harm.
  EXPECT_EQ(batch_update_gps(db, {{one, kUnknown}, 48, std::nullopt, "x"}), 2);
  EXPECT_EQ(place_of(one), "[null,null,null,null,null]");
}

TEST_F(AssetPositions, AnUnknownIdFailsTheWholeBatch) {
  EXPECT_THAT(failure_of([&] { batch_update_gps(db, {{one, kUnknown}, 48, 11.5, "x"}); }), HasSubstr("FOREIGN KEY"));
  // The known asset was not changed either.
  EXPECT_EQ(place_of(one), "[null,null,null,null,null]");
}

}  // namespace
}  // namespace grove
