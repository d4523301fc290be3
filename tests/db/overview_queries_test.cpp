/*
 * Checks the queries behind the map, the memories of a day, the library's counts and the planner's
 * statistics. Dates and positions are seeded through seed_at and seed_place, whose ids count up
 * from 1, so expected results can name assets by their order of seeding. The clusters of the map
 * are tested with points set by hand, against an SQL grouping of random points, and for staying
 * current while rows change. In that last case each change follows a read, since only an earlier
 * read can leave something outdated behind.
 */
#include <limits>
#include <random>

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
    // A point is stored as a box without extent, its lowest and highest values being equal.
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
  // These become ids 8 and 9. Archived and missing photos stay out, or 2022 and 2021 would appear
  // below.
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {seed_at({2022, 2, 28})});
  db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {seed_at({2021, 2, 28})});

  // The day is worked out anew for each year: 2020 has a 29 February, so id 1 from the 28th stays
  // out, while 2023 falls back to the 28th. A window of -3 counts as 0, and the asked year itself
  // is no memory.
  EXPECT_EQ(memories({2, 29, 2025, -3}), "2023 (2): 6; 2020 (5): 3 2; ");
  // A window of 30 days is cut to 7. From 29 February it ends with 7 March, so id 4 is in and id
  // 5, at midnight on the 8th, is out.
  EXPECT_EQ(memories({2, 29, 2025, 30, std::vector{root}}), "2023 (2): 6; 2020 (5): 4 3 2 1; ");
  EXPECT_EQ(memories({2, 29, 2020}), "");
  // An empty list of roots means no root at all; left out, as above, it means all of them.
  EXPECT_EQ(memories({2, 29, 2025, 0, std::vector<RootId>()}), "");
  EXPECT_EQ(memories({2, std::numeric_limits<std::uint32_t>::max(), 2025}), "");
  EXPECT_EQ(memories({14, 29, 2025}), "");

  // With id 6 the day now has 25 photos, one more than a group takes.
  for (int hour = 0; hour < 24; ++hour) seed_at({2023, 2, 28, hour});
  EXPECT_EQ(fetch_on_this_day(db, {2, 28, 2025}).at(0).items.size(), 24U);
}

TEST_F(Overview, ClustersPartAtZeroAndPreferACoverWithAThumbnail) {
  const AssetId with_thumb = seed_place(0.25, 8.25);
  seed_place(0.75, 8.5);
  seed_place(-0.25, 8.25);
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {seed_place(0.5, 8.5)});
  db.execute("UPDATE assets SET thumb_ready = 1 WHERE id = ?1", {with_thumb});

  // Cells are cut by rounding down, so -0.25 falls into cell -1 and 0.25 into cell 0; cutting
  // towards zero would join them. The coordinates are exact in binary, so means such as (8.25 +
  // 8.5) / 2 = 8.375 compare without tolerance. The cover is the lower id because only that asset
  // has a thumbnail.
  EXPECT_EQ(to_json(fetch_gps_clusters(catalog, kEverywhere, 1)),
            to_json(std::vector<GpsCluster>{{0.5, 8.375, 0.25, 0.75, 8.25, 8.5, 2, with_thumb},
                                            {-0.25, 8.25, -0.25, -0.25, 8.25, 8.25, 1, AssetId(3)}}));
  const Path thumb = make_file(cache_file_path(db.cache_folder(), kThumbsFolder, with_thumb));
  // The path appears once the file exists; thumb_ready alone left it unset above.
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 1).at(0).cover_thumb_path, thumb);
  // A grid of 0 is raised to the smallest one, at which all three points part.
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 0).size(), 3U);
  // The edges belong to the box, so the point at latitude 0.25 is found.
  EXPECT_EQ(fetch_gps_clusters(catalog, {0, 0.25, 8, 9}, 1).at(0).count, 1);
  seed_place(50, 8);
  // The grid is cut to 45 degrees, which puts latitude 50 into cell 1. Uncut, it would share cell
  // 0 with 0.25 and 0.75 and leave two clusters.
  EXPECT_EQ(fetch_gps_clusters(catalog, kEverywhere, 1e308).size(), 3U);
}

/// The clusters as the database itself groups the points of the box.
std::vector<GpsCluster> clusters_in_sql(CatalogConnection& db, const GpsBox& box, double grid) {
  // CAST cuts towards zero, so one is taken off where the quotient is below its cast: -0.25 gives
  // 0 - 1 = -1, while -2.0 stays -2. The cover is the highest id with a thumbnail, or else the
  // highest id. Nothing here limits the grid, so the caller clamps it.
  constexpr std::string_view kGrouped = R"(
    SELECT AVG(g.min_lat), AVG(g.min_lon), MIN(g.min_lat), MAX(g.min_lat), MIN(g.min_lon), MAX(g.min_lon), COUNT(*),
           COALESCE(MAX(CASE WHEN a.thumb_ready = 1 THEN g.asset_id END), MAX(g.asset_id))
    FROM assets_gps_rtree g JOIN assets a ON a.id = g.asset_id
    WHERE a.is_missing = 0 AND a.is_archived = 0
      AND g.max_lat >= ?1 AND g.min_lat <= ?2 AND g.max_lon >= ?3 AND g.min_lon <= ?4
    GROUP BY CAST(g.min_lat / ?5 AS INTEGER) - (g.min_lat / ?5 < CAST(g.min_lat / ?5 AS INTEGER)),
             CAST(g.min_lon / ?5 AS INTEGER) - (g.min_lon / ?5 < CAST(g.min_lon / ?5 AS INTEGER)))";
  return db.query_rows(kGrouped, {box.min_lat, box.max_lat, box.min_lon, box.max_lon, grid}, [](const Row& row) {
    GpsCluster cluster;
    row.read_into(0, cluster.lat, cluster.lon, cluster.min_lat, cluster.max_lat, cluster.min_lon, cluster.max_lon,
                  cluster.count, cluster.cover_asset_id);
    return cluster;
  });
}

/// One line a cluster, in an order of their own; the means to nine places, since a sum depends on its order.
std::vector<std::string> described(std::vector<GpsCluster> clusters) {
  std::vector<std::string> lines;
  for (const GpsCluster& c : clusters) {
    lines.push_back(fmt::format("{} at {:.9f} {:.9f}, {} to {}, {} to {}, cover {}", c.count, c.lat, c.lon, c.min_lat,
                                c.max_lat, c.min_lon, c.max_lon, c.cover_asset_id));
  }
  std::ranges::sort(lines);
  return lines;
}

TEST_F(Overview, ClustersAreTheCellsThatTheDatabaseWouldGroup) {
  std::mt19937 random(7);
  const auto degrees = [&](double from, double to) { return std::uniform_real_distribution(from, to)(random); };
  with_immediate_transaction(db, [&] {
    for (int number = 0; number < 3000; ++number) {
      // Some on the lines of the grid, where a floor and a cut towards zero part. None at minus zero, which equals
      // zero and could stand for it in either list.
      const bool on_line = number % 10 == 0;
      // Adding 0.0 turns a minus zero into zero and changes no other value.
      const AssetId id = seed_place(on_line ? std::round(degrees(-80, 80)) + 0.0 : degrees(-80, 80),
                                    on_line ? -std::round(degrees(0, 180)) / 4 + 0.0 : degrees(-180, 180));
      db.execute("UPDATE assets SET thumb_ready = ?2, is_archived = ?3, is_missing = ?4 WHERE id = ?1",
                 {id, number % 3 == 0, number % 17 == 0, number % 19 == 0});
    }
    // On the meridian between the halves in which the positions are read.
    for (const double lat : {0.0, 10.0, 10.0, -45.0}) seed_place(lat, 0);
  });
  // Among them are a grid below the lower limit, a box of no height that holds only points on
  // latitude 0, and one whose south lies above its north, for which both lists are empty.
  const std::vector<std::pair<GpsBox, double>> views = {
      {kEverywhere, 24},           {kEverywhere, 0.001},
      {{-82, 82, -180, 180}, 8.3}, {{0, 0, -45, 0}, 0.25},
      {{-60, 10, -170, -20}, 1},   {{30, 65, -40, 60}, 45},
      {{50, 40, 0, 10}, 1},        {{-1.5, 1.5, -0.25, 0.25}, 0.002},
  };
  const auto expect_the_same_cells = [&] {
    for (const auto& [box, grid] : views) {
      SCOPED_TRACE(
          fmt::format("{} to {}, {} to {}, grid {}", box.min_lat, box.max_lat, box.min_lon, box.max_lon, grid));
      const std::vector<GpsCluster> clusters = fetch_gps_clusters(catalog, box, grid);
      EXPECT_EQ(described(clusters), described(clusters_in_sql(db, box, std::clamp(grid, 0.002, 45.0))));
      // described sorts its lines, so the order of the clusters themselves, largest first, is
      // checked apart.
      EXPECT_TRUE(std::ranges::is_sorted(clusters, std::ranges::greater(), &GpsCluster::count));
    }
  };
  expect_the_same_cells();
  // Where few assets have a position, the map reads them otherwise.
  db.execute(R"(INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type,
                                    format_tag, taken_at_epoch, thumb_ready)
                VALUES (1000000, ?1, 'far.jpg', '', 'far.jpg', '0', 1, 'image', 'JPG', 0, 1))",
             {root});
  // There is just one row more, but the highest id leaps from about 3000 to 1000000. The clusters
  // must stay the same.
  expect_the_same_cells();
}

TEST_F(Overview, ClustersFollowEveryChangeOfTheCatalogFromAnyConnection) {
  // A second connection to the same catalog file, which has to notice what db changes.
  Catalog reader{open_read_connection(db.catalog_path(), db.cache_folder())};
  const auto counts = [&](Catalog& on) {
    std::vector<std::int64_t> counts;
    for (const GpsCluster& cluster : fetch_gps_clusters(on, kEverywhere, 1)) counts.push_back(cluster.count);
    return counts;
  };
  const AssetId first = seed_place(10.5, 20.5);
  seed_place(10.25, 20.25);
  EXPECT_THAT(counts(reader), ElementsAre(2));
  EXPECT_THAT(counts(catalog), ElementsAre(2));

  const AssetId moved = seed_place(10.5, 20.5);
  db.execute("UPDATE assets_gps_rtree SET min_lat = 40, max_lat = 40 WHERE asset_id = ?1", {moved});
  EXPECT_THAT(counts(reader), ElementsAre(2, 1));
  EXPECT_THAT(counts(catalog), ElementsAre(2, 1));

  // This touches only the assets table and leaves the positions as they are.
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {first});
  EXPECT_THAT(counts(reader), ElementsAre(1, 1));
  EXPECT_THAT(counts(catalog), ElementsAre(1, 1));

  // Within a transaction, which may yet be undone, the points are read again each time.
  with_immediate_transaction(db, [&] {
    db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {moved});
    EXPECT_THAT(counts(catalog), ElementsAre(1));
    db.execute("UPDATE assets SET is_missing = 0 WHERE id = ?1", {moved});
    EXPECT_THAT(counts(catalog), ElementsAre(1, 1));
  });
  db.execute("DELETE FROM assets_gps_rtree WHERE asset_id = ?1", {moved});
  EXPECT_THAT(counts(reader), ElementsAre(1));
  EXPECT_THAT(counts(catalog), ElementsAre(1));
}

TEST_F(Overview, TheAssetsOfABoxComeNewestFirstWithinTheLimit) {
  with_immediate_transaction(db, [&] {
    // One more than the largest page, all taken at the same time, so the highest id counts as the
    // newest. The place outside the box gets id 502 and would come first if the box were ignored.
    for (int number = 0; number < 501; ++number) seed_place(10, 20);
  });
  seed_place(20, 10);
  const GpsBox box{9, 11, 19, 21};
  EXPECT_THAT(fetch_gps_assets_in_box(db, box, -5), ElementsAre(testing::Field(&Asset::id, AssetId(501))));
  EXPECT_EQ(fetch_gps_assets_in_box(db, box, std::numeric_limits<std::int64_t>::max()).size(), 500U);
}

TEST_F(Overview, OnADamagedCatalogTheMapSaysSoAndTheStatisticsCountZero) {
  seed_at({2020});
  // With foreign keys on, dropping the table would first delete its rows and so act on the rows
  // that refer to them.
  db.execute_batch("PRAGMA foreign_keys = OFF; DROP TABLE assets");
  EXPECT_THAT(failure_of([&] { fetch_gps_clusters(catalog, kEverywhere, 1); }),
              StartsWith("GPS-Cluster Query Fehler: "));
  EXPECT_THAT(failure_of([&] { fetch_gps_assets_in_box(db, kEverywhere, 1); }),
              StartsWith("GPS-Assets Query Fehler: "));
  EXPECT_EQ(to_json(fetch_library_stats(db, true)),
            to_json(LibraryStats{0, 0, 0, 0, 0, 1, 1, 1, db.cache_folder(), db.catalog_path(), true}));
}

TEST_F(Overview, PlannerStatisticsAreRefreshedOnlyAfterALargeChange) {
  // Each call is measured against the last refresh, so the order of the steps matters: 10 new
  // assets are too few, 1000 more are enough, and another 10 are too few again. Losing all assets
  // is a large change too.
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
