#include <limits>

#include "db/cache_paths.h"
#include "db/library_stats.h"
#include "db/map_queries.h"
#include "db/planner_statistics.h"
#include "db/timeline.h"
#include "db/transaction.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

constexpr GpsBox kEverywhere{-1e308, 1e308, -1e308, 1e308};

struct Overview : testing::Test, TestCatalog {
  RootId root = seed_root(db, "/fotos");
  int seeded = 0;

  AssetId seed_at(const CivilTime& time) {
    return seed_asset(db, root, std::to_string(++seeded), {.taken_at = to_epoch(time).value()});
  }

  AssetId seed_place(double lat, double lon) {
    const AssetId id = seed_at({2020});
    db.execute("INSERT INTO assets_gps_rtree VALUES (?1, ?2, ?2, ?3, ?3)", {id, lat, lon});
    return id;
  }

  /// Such as "2020 (5): 3 1; ", with the years ago and the ids.
  std::string memories(const OnThisDayRequest& request) {
    std::string text;
    for (const OnThisDayGroup& group : fetch_on_this_day(db, request)) {
      text += fmt::format("{} ({}):", group.year, group.years_ago);
      for (const Asset& asset : group.items) text += fmt::format(" {}", asset.id);
      text += "; ";
    }
    return text;
  }
};

TEST_F(Overview, OnThisDayFallsBackFromALeapDayAndKeepsItsWindow) {
  for (const CivilTime& time : std::vector<CivilTime>{{2020, 2, 28, 23, 59, 59},
                                                      {2020, 2, 29},
                                                      {2020, 2, 29, 23, 59, 59},
                                                      {2020, 3, 7, 23, 59, 59},
                                                      {2020, 3, 8},
                                                      {2023, 2, 28},
                                                      {2025, 2, 28}}) {
    seed_at(time);
  }
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {seed_at({2022, 2, 28})});
  db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {seed_at({2021, 2, 28})});

  EXPECT_EQ(memories({2, 29, 2025, -3}), "2023 (2): 6; 2020 (5): 3 2; ");
  EXPECT_EQ(memories({2, 29, 2025, 30, std::vector{root}}), "2023 (2): 6; 2020 (5): 4 3 2 1; ");
  EXPECT_EQ(memories({2, 29, 2020}), "");
  EXPECT_EQ(memories({2, 29, 2025, 0, std::vector<RootId>()}), "");
  EXPECT_EQ(memories({2, std::numeric_limits<std::uint32_t>::max(), 2025}), "");
  EXPECT_EQ(memories({14, 29, 2025}), "");

  for (int hour = 0; hour < 24; ++hour) seed_at({2023, 2, 28, hour});
  EXPECT_EQ(fetch_on_this_day(db, {2, 28, 2025}).at(0).items.size(), 24U);
}

TEST_F(Overview, ClustersPartAtZeroAndPreferACoverWithAThumbnail) {
  const AssetId with_thumb = seed_place(0.25, 8.25);
  seed_place(0.75, 8.5);
  seed_place(-0.25, 8.25);
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {seed_place(0.5, 8.5)});
  db.execute("UPDATE assets SET thumb_ready = 1 WHERE id = ?1", {with_thumb});

  EXPECT_EQ(to_json(fetch_gps_clusters(catalog, kEverywhere, 1)),
            to_json(std::vector<GpsCluster>{{0.5, 8.375, 0.25, 0.75, 8.25, 8.5, 2, with_thumb},
                                            {-0.25, 8.25, -0.25, -0.25, 8.25, 8.25, 1, AssetId(3)}}));
  const Path thumb = make_file(cache_file_path(db.cache_folder(), kThumbsFolder, with_thumb));
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 1).at(0).cover_thumb_path, thumb);
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 0).size(), 3U);
  EXPECT_EQ(fetch_gps_clusters(catalog, {0, 0.25, 8, 9}, 1).at(0).count, 1);
  seed_place(50, 8);
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 1e308).size(), 3U);
}

TEST_F(Overview, TheAssetsOfABoxComeNewestFirstWithinTheLimit) {
  with_immediate_transaction(db, [&] {
    for (int number = 0; number < 501; ++number) seed_place(10, 20);
  });
  seed_place(20, 10);
  const GpsBox box{9, 11, 19, 21};
  EXPECT_THAT(fetch_gps_assets_in_box(db, box, -5), ElementsAre(testing::Field(&Asset::id, AssetId(501))));
  EXPECT_EQ(fetch_gps_assets_in_box(db, box, std::numeric_limits<std::int64_t>::max()).size(), 500U);
}

TEST_F(Overview, OnADamagedCatalogTheMapSaysSoAndTheStatisticsCountZero) {
  seed_at({2020});
  db.execute_batch("PRAGMA foreign_keys = OFF; DROP TABLE assets");
  EXPECT_THAT(failure_of([&] { fetch_gps_clusters(catalog, kEverywhere, 1); }),
              StartsWith("GPS-Cluster Query Fehler: "));
  EXPECT_THAT(failure_of([&] { fetch_gps_assets_in_box(db, kEverywhere, 1); }),
              StartsWith("GPS-Assets Query Fehler: "));
  EXPECT_EQ(to_json(fetch_library_stats(db, true)),
            to_json(LibraryStats{0, 0, 0, 0, 0, 1, 1, 1, db.cache_folder(), db.catalog_path(), true}));
}

TEST_F(Overview, PlannerStatisticsAreRefreshedOnlyAfterALargeChange) {
  const auto refreshes_after = [&](int added_assets) {
    with_immediate_transaction(db, [&] {
      for (int number = 0; number < added_assets; ++number) seed_at({2020});
    });
    return refresh_planner_statistics(db);
  };
  EXPECT_FALSE(refreshes_after(10));
  EXPECT_TRUE(refreshes_after(1000));
  EXPECT_FALSE(refreshes_after(10));
  db.execute("DELETE FROM assets");
  EXPECT_TRUE(refreshes_after(0));
}

}  // namespace
}  // namespace grove
