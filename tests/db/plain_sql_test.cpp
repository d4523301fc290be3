// The queries choose indexes, collapse stacks apart and remember matches. Here each must give the answer of the most
// obvious SQL, on random catalogs and with random filters.

#include <random>

#include "db/asset_query.h"
#include "db/library_stats.h"
#include "db/planner_statistics.h"
#include "db/timeline.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

// roll(k) becomes a number below k, which depends on the row's `n`, on the seed and on its place in the text.
constexpr std::string_view kRandomRows = R"(
  INSERT INTO stacks SELECT n, 'burst', NULL FROM numbers WHERE n <= (SELECT COUNT(*) / 10 FROM numbers);
  INSERT INTO archive_folders VALUES (1, '', NULL, 1), (2, '', 1, 1), (3, '', 2, 1), (4, '', NULL, 1);
  INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                      is_legacy_video, taken_at_epoch, rating, color_label, pick_flag, is_favorite, is_archived, is_crop,
                      is_missing, archive_folder_id, stack_id)
    SELECT n, IIF(roll(20) = 0, 3, 1 + roll(2)), n, '["", "a", "a/b", "A/b", "a b", "a%"]' ->> roll(6),
           IIF(roll(4) = 0, 'Meer.jpg', 'Berg.jpg'), '', 1, IIF(roll(3) = 0, 'video', 'image'),
           IIF(roll(2) = 0, 'JPG', 'MP4'), roll(2), unixepoch((2018 + roll(4)) || '-01-01') - roll(2) + roll(3) * 4000000,
           roll(6), '["red", "blue"]' ->> roll(3), '["pick", "reject"]' ->> roll(3), roll(2), roll(8) = 0, roll(2),
           roll(8) = 0, NULLIF(roll(5), 0), IIF(roll(3) = 0, 1 + roll(1000) % (SELECT COUNT(*) FROM stacks), NULL)
    FROM numbers;
  UPDATE stacks SET cover_asset_id =
    IIF(id % 5 = 0, id, (SELECT MAX(id) FROM assets WHERE stack_id = stacks.id));
  INSERT INTO media_meta (asset_id, width, height, camera_make, camera_model, lens_model, lat, lon, location_label)
    SELECT n, roll(3), roll(3), '["Canon", "Nikon"]' ->> roll(3), '["EOS_5", "EOS 5"]' ->> roll(3),
           '["50mm", "35mm"]' ->> roll(3), NULLIF(roll(3), 0), NULLIF(roll(3), 0), '["Am Meer", "Bern", ""]' ->> roll(5)
    FROM numbers WHERE roll(9) > 0;
  INSERT INTO assets_fts (rowid, file_name) SELECT id, file_name FROM assets;
  INSERT INTO albums (id, name, is_smart, smart_rules_json, created_at)
    VALUES (1, '', 0, NULL, 1), (2, '', 1, '{"year_to":2020}', 1);
  INSERT INTO album_assets SELECT 1 + roll(2), n FROM numbers;
  INSERT INTO tags VALUES (1, '', NULL, 'T_er'), (2, '', 1, 'T_er > Meerkatze'), (3, '', NULL, 'Tier > Hund');
  INSERT INTO asset_tags SELECT n, 1 + roll(3) FROM numbers UNION SELECT n, 1 + roll(3) FROM numbers WHERE roll(2);
  INSERT INTO persons (id) VALUES (1), (2), (3);
  INSERT INTO face_detections (asset_id, person_id, bbox_json)
    SELECT n, 1 + roll(3), '' FROM numbers UNION ALL SELECT n, 1 + roll(3), '' FROM numbers;)";

/// Members of a query, and what they mean.
struct Filter {
  // JSON members without the braces around them, so that several filters can be joined with
  // commas.
  std::string members;
  // A condition on a row of assets, named a. Conditions are joined with AND, so one with an outer
  // OR needs its own brackets; 1 lets every row through and 0 none.
  std::string sql;
};
using Choices = std::vector<Filter>;

// About one asset in nine is seeded without metadata and so never matches.
std::string with_metadata(std::string_view condition) {
  return fmt::format("a.id IN (SELECT asset_id FROM media_meta WHERE {})", condition);
}

std::string with_person(int id) {
  return fmt::format("a.id IN (SELECT asset_id FROM face_detections WHERE person_id = {})", id);
}

// root_id wins over the list beside it, a root named twice counts once, and an empty list means no
// root at all.
const Choices kRoots = {{R"("root_id":3,"root_ids":[1])", "root_id = 3"},
                        {R"("root_ids":[1,2])", "root_id IN (1, 2)"},
                        {R"("root_ids":[3,3,1])", "root_id IN (1, 3)"},
                        {R"("root_ids":[])", "0"}};

// The test of the statistics picks entries 0 to 2 by position, so their order matters. An unknown
// word, such as one in capitals, filters nothing.
const Choices kMediaTypes = {{R"("media_type":"image")", "media_type = 'image'"},
                             {R"("media_type":"video")", "media_type = 'video'"},
                             {R"("media_type":"legacy_video")", "media_type = 'video' AND is_legacy_video"},
                             {R"("media_type":"IMAGE")", "1"}};

// Both null and an unknown word hide the archived assets, as leaving the member out does.
const Choices kArchiveModes = {{R"("archived_mode":null)", "NOT is_archived"},
                               {R"("archived_mode":"ONLY")", "NOT is_archived"},
                               {R"("archived_mode":"only")", "is_archived"},
                               {R"("archived_mode":"include")", "1"}};

// One asset stands for each stack: the cover if it is present and a member, else the one taken
// first, then the lowest id. Every fifth stack is seeded with a cover that need not be a member.
// The choice looks at is_missing only, so if the chosen asset fails another filter, for instance
// by being archived, the whole stack vanishes and no other member steps in.
const Filter kCollapsed = {R"("collapse_stacks":true)", R"((stack_id IS NULL OR a.id = (
  SELECT m.id FROM assets m JOIN stacks s ON s.id = m.stack_id WHERE m.stack_id = a.stack_id AND m.is_missing = 0
  ORDER BY m.id IS s.cover_asset_id DESC, m.taken_at_epoch, m.id LIMIT 1)))"};

// A query takes at most one choice from each inner list. Some seeded rows differ only where LIKE
// has wildcards: an open underscore would let T_er match 'Tier > Hund' and s_5 match 'EOS 5'.
// Album 2 has rows in album_assets too, yet its rule decides, and up to 2020 means taken_ym below
// 202100. A width or height of 0 counts as unknown, so 0 by 0 is not square. The seeded times end
// in 2021, so a first year of 262142 leaves nothing.
const std::vector<Choices> kOtherFilters = {
    kRoots,
    kMediaTypes,
    {{R"("album_id":1)", "a.id IN (SELECT asset_id FROM album_assets WHERE album_id = 1)"},
     {R"("album_id":2)", "taken_ym < 202100"},
     {R"("year_to":2018)", "taken_ym < 201900"},
     {R"("year_to":-2147483648)", "1"}},
    {{R"("year_from":2020)", "taken_ym > 202000"}, {R"("year_from":300000)", "1"}, {R"("year_from":262142)", "0"}},
    {{R"("tag_id":1)", "a.id IN (SELECT asset_id FROM asset_tags WHERE tag_id IN (1, 2))"},
     {R"("tag_id":2)", "a.id IN (SELECT asset_id FROM asset_tags WHERE tag_id = 2)"}},
    {{R"("person_ids":[1,1])", with_person(1)},
     {R"("person_ids":[2,1])", with_person(1) + " AND " + with_person(2)},
     {R"("person_ids":[])", "1"}},
    {{R"("rel_dir":"a")", "rel_dir IN ('a', 'a/b')"},
     {R"("rel_dir":"a%")", "rel_dir = 'a%'"},
     {R"("rel_dir":"","include_subdirs":false)", "rel_dir = ''"}},
    {{R"("search":"meer")",
      "(file_name = 'Meer.jpg' OR a.id IN (SELECT asset_id FROM asset_tags WHERE tag_id = 2) OR " +
          with_metadata("location_label = 'Am Meer'") + ")"}},
    {{R"("min_rating":3)", "rating >= 3"}, {R"("min_rating":-1)", "1"}},
    {{R"("favorites_only":true)", "is_favorite"}, {R"("favorites_only":false)", "1"}},
    {{R"("crops_only":true)", "is_crop"}, {R"("crops_only":false)", "1"}},
    {{R"("archive_folder_id":1)", "archive_folder_id IN (1, 2, 3)"},
     {R"("archive_folder_id":3)", "archive_folder_id = 3"}},
    {{R"("color_label":" red ")", "color_label = 'red'"}, {R"("color_label":" ")", "1"}},
    {{R"("pick_flag":"pick")", "pick_flag = 'pick'"},
     {R"("pick_flag":"reject")", "pick_flag = 'reject'"},
     {R"("pick_flag":"unflagged")", "pick_flag IS NULL"},
     {R"("pick_flag":"Pick")", "1"}},
    {{R"("camera_filter":" canon")", with_metadata("camera_make = 'Canon'")},
     {R"("camera_filter":"s_5")", with_metadata("camera_model = 'EOS_5'")}},
    {{R"("lens_filter":"50")", with_metadata("lens_model = '50mm'")}, {R"("lens_filter":"%")", "0"}},
    {{R"("format_tag":" jpg")", "format_tag = 'JPG'"}},
    {{R"("orientation":"square")", with_metadata("width > 0 AND height > 0 AND width = height")},
     {R"("orientation":"portrait")", with_metadata("width > 0 AND height > 0 AND width < height")},
     {R"("orientation":"landscape")", with_metadata("width > 0 AND height > 0 AND width > height")}},
    {{R"("has_gps":true)", with_metadata("lat IS NOT NULL AND lon IS NOT NULL")}, {R"("has_gps":false)", "1"}},
};

struct CatalogShape {
  int assets;
  // The rounds of AssetPages; the other test does not use it.
  int queries;
};

// Builds a random catalog of the size in its parameter for each test and offers both sides of a
// comparison: query_of makes the query under test, and count asks plain SQL.
class PlainSql : public testing::TestWithParam<CatalogShape>, public TestCatalog {
 protected:
  PlainSql() {
    // The roots get the ids 1 to 3, to which the random assets refer, so they come first.
    for (const char* path : {"/a", "/b", "/c"}) seed_root(db, path);
    // Holds the numbers from 1 to the count of assets. The LIMIT is what ends the recursion.
    db.execute(R"(CREATE TEMP TABLE numbers AS
                  WITH RECURSIVE up(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM up LIMIT ?1) SELECT n FROM up)",
               {GetParam().assets});
    db.execute_batch("BEGIN;" + with_rolls(std::string(kRandomRows)) + "COMMIT");
    refresh_planner_statistics(db);
  }

  std::size_t roll(std::size_t sides) { return random_() % sides; }

  // Missing assets are left out here, so no condition has to mention them.
  std::int64_t count(std::string_view condition) {
    return db
        .query_value<std::int64_t>(fmt::format("SELECT COUNT(*) FROM assets a WHERE NOT is_missing AND {}", condition))
        .value();
  }

  Filter random_filter() {
    Filter all = kArchiveModes[roll(kArchiveModes.size())];
    const auto add = [&](const Filter& filter) {
      all = {all.members + ',' + filter.members, all.sql + " AND " + filter.sql};
    };
    if (roll(2) == 0) add(kCollapsed);
    // Drawn once for the whole filter: at 4, about five of the 19 lists join in on average, at 23
    // fewer than one. With many at once, hardly any asset would match.
    const std::size_t rarity = 4 + roll(20);
    for (const Choices& choices : kOtherFilters) {
      if (roll(rarity) == 0) add(choices[roll(choices.size())]);
    }
    return all;
  }

  // The members must not be empty, as a comma always stands before them.
  static AssetQuery query_of(std::string_view members) {
    return from_json_text<AssetQuery>(fmt::format(R"({{"offset":0,"limit":0,{}}})", members));
  }

 private:
  // Each roll( becomes a formula with two factors of its own, closed by the bracket of the call.
  // With factors 2 and 5, roll(4) in row 3 is (9 * 2 + 3 * 5) % 1000003 % 4 = 1. The inserted text
  // has no roll( in it, so the search from the start comes to an end. At 25000 rows the sum stays
  // near 6e14, well within 64 bits.
  std::string with_rolls(std::string sql) {
    for (std::size_t at = 0; (at = sql.find("roll(")) != std::string::npos;)
      sql.replace(at, 5, fmt::format("((n * n * {} + n * {}) % 1000003 % ", roll(1'000'000), roll(1'000'000)));
    return sql;
  }

  // Seeded with the size of the catalog, so a round that fails does so again in the next run.
  std::mt19937 random_{static_cast<unsigned>(GetParam().assets)};
};

TEST_P(PlainSql, AssetPages) {
  for (int round = 0; round < GetParam().queries; ++round) {
    // The first round only collapses stacks. random_filter never draws this case, as it always
    // names an archive mode.
    const Filter filter =
        round == 0 ? Filter{kCollapsed.members, "NOT is_archived AND " + kCollapsed.sql} : random_filter();
    AssetQuery query = query_of(filter.members);
    const std::int64_t total = count(filter.sql);
    // The limit is still 0 here, so the total has to count all matches and not those of the page.
    ASSERT_EQ(run_asset_query(db, query).total, total) << filter.members;

    // Reaches from the first match to just past the last, where the page is empty. The + 1 also
    // keeps roll from dividing by 0 when nothing matches.
    query.offset = static_cast<std::int64_t>(roll(total + 1));
    query.limit = 40;
    const AssetPage page = run_asset_query(db, query);
    // The random rows have only 24 different times, so many assets tie and the id decides their
    // order.
    const auto expected = select_assets(db,
                                        fmt::format(R"(
      WHERE a.id IN (SELECT id FROM assets a WHERE NOT is_missing AND {})
      ORDER BY a.taken_at_epoch DESC, a.id DESC LIMIT ?1 OFFSET ?2)",
                                                    filter.sql),
                                        {query.limit, query.offset});
    ASSERT_EQ(to_json(page), to_json(AssetPage{expected, total, query.offset})) << filter.members;
  }
}

TEST_P(PlainSql, TimelineAndStatistics) {
  for (std::size_t round = 0; round < kRoots.size(); ++round) {
    const Filter& roots = kRoots[round];
    // Shifted by the size of the catalog, so each one pairs the roots with other types: round 0
    // takes videos for 301 assets, legacy videos for 602 and images for 25000.
    const Filter& type = kMediaTypes[(round + GetParam().assets) % kMediaTypes.size()];
    const AssetQuery query = query_of(roots.members + ',' + type.members);
    const std::string sql = fmt::format("NOT is_archived AND {} AND {}", roots.sql, type.sql);
    std::int64_t listed = 0;
    for (const TimelineBucket& bucket : fetch_timeline_buckets(db, query.root_id, query.root_ids, query.media_type)) {
      const int month = bucket.year * 100 + bucket.month;
      EXPECT_EQ(bucket.count, count(fmt::format("{} AND taken_ym = {}", sql, month)));
      // All assets of later months come before this one in a list from newest to oldest, so their
      // number is where the month starts.
      EXPECT_EQ(bucket.offset, count(fmt::format("{} AND taken_ym > {}", sql, month)));
      listed += bucket.count;
    }
    // Catches a month without a bucket, which the loop can't see.
    EXPECT_EQ(listed, count(sql));
  }

  const LibraryStats stats = fetch_library_stats(db, false);
  // Every member of a stack counts here, and archived assets appear only in total_archived.
  EXPECT_EQ(stats.total_assets, count("NOT is_archived"));
  EXPECT_EQ(stats.total_images, count("NOT is_archived AND " + kMediaTypes[0].sql));
  EXPECT_EQ(stats.total_videos, count("NOT is_archived AND " + kMediaTypes[1].sql));
  EXPECT_EQ(stats.total_legacy_videos, count("NOT is_archived AND " + kMediaTypes[2].sql));
  EXPECT_EQ(stats.total_archived, count("is_archived"));
}

// The large one is past the sizes at which roots and stacks are treated differently, and has planner statistics.
INSTANTIATE_TEST_SUITE_P(Catalogs, PlainSql,
                         testing::Values(CatalogShape{301, 400}, CatalogShape{602, 200}, CatalogShape{25'000, 15}),
                         [](const auto& shape) { return std::to_string(shape.param.assets); });

}  // namespace
}  // namespace grove
