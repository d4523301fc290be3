/*
 * Checks what an asset query finds, in which order and with which total. The tests seed a
 * catalogue, run queries and compare the paths of the page. The first half covers the filters, the
 * search and the rules of smart albums. The FirstPages tests cover a page that may be answered
 * before its total, which is then -1: the same query is run both ways and must give the same
 * items. Their catalogues are large and oddly spread on purpose, since the place of the matches
 * among ids and capture times decides how such a page is found. The last tests cover the terms of
 * the search index.
 */
#include "db/asset_query.h"

#include <limits>

#include "base/time.h"
#include "db/search_index.h"
#include "db/search_text.h"
#include "db/smart_albums.h"
#include "db/transaction.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

// The largest offset and limit that fit, whose sum would overflow.
constexpr auto kHugest = std::numeric_limits<std::int64_t>::max();

using Names = std::vector<std::string>;

// Keeps the order of the page, so comparing the result checks the sorting too.
Names paths_of(const AssetPage& page) {
  Names paths;
  for (const Asset& asset : page.items) paths.push_back(asset.rel_path);
  return paths;
}

struct AssetList : testing::Test, TestCatalog {
  RootId root = seed_root(db, "/fotos");

  /// The first is the newest.
  void seed(const Names& paths) {
    // A path is seeded one second older than the one before it. As lists start with the newest,
    // the expected names stand in the order in which they were seeded.
    for (Epoch time = 1'600'000'000; const std::string& path : paths) seed_asset(db, root, path, {.taken_at = --time});
  }

  // The limit is above the number of assets in the tests that use this, so nothing is missing just
  // because a page was full.
  Names list(AssetQuery query) {
    query.limit = 100;
    return paths_of(run_asset_query(db, query));
  }

  // Stores the rules as plain text, so that a test can also store what is no valid JSON.
  AlbumId smart_album(const std::optional<std::string>& rules) {
    return db.insert<AlbumId>("INSERT INTO albums (name, is_smart, smart_rules_json, created_at) VALUES ('', 1, ?1, 1)",
                              {rules});
  }
};

TEST_F(AssetList, OffsetsAndLimitsAreKeptInRange) {
  // One transaction for all rows, as a commit for each insert would be slow.
  with_immediate_transaction(db, [&] {
    for (int number = 0; number < 1002; ++number) seed_asset(db, root, std::to_string(number));
  });
  // A negative limit becomes 1 and a huge one 1000, while 0 stays 0. A negative offset becomes 0.
  // An offset past the end is answered unchanged with no items, and the total stays 1002
  // throughout.
  const struct {
    std::int64_t offset, limit;
    std::size_t items;
    std::int64_t answered_offset;
  } cases[] = {
      {0, 0, 0, 0}, {-10, -5, 1, 0}, {0, kHugest, 1000, 0}, {1000, 5, 2, 1000}, {kHugest, kHugest, 0, kHugest}};
  for (const auto& [offset, limit, items, answered_offset] : cases) {
    const AssetPage page = run_asset_query(db, {.offset = offset, .limit = limit});
    EXPECT_EQ(std::tuple(page.items.size(), page.total, page.offset), std::tuple(items, 1002, answered_offset));
  }
}

TEST_F(AssetList, TheFolderFilterTakesNamesAsTheyAre) {
  // Neighbours that a loose comparison would take in: another case, names that merely begin alike,
  // and an underscore that would match any letter as a pattern of LIKE.
  seed({"Urlaub/a", "Urlaub/Tag 1/b", "urlaub/c", "urlaub/x/d", "Urlaub 2/e", "Urlaub0/f", "U_laub/g", "h"});
  // Slashes at the ends of the filter do not count.
  EXPECT_EQ(list({.rel_dir = "/Urlaub/"}), Names({"Urlaub/a", "Urlaub/Tag 1/b"}));
  EXPECT_EQ(list({.rel_dir = "Urlaub", .include_subdirs = false}), Names({"Urlaub/a"}));
  EXPECT_EQ(list({.rel_dir = "U_laub"}), Names({"U_laub/g"}));
  // A lone slash is the root itself, so without subfolders only the file directly in it is left.
  EXPECT_EQ(list({.rel_dir = "/", .include_subdirs = false}), Names({"h"}));
  EXPECT_EQ(list({.rel_dir = "/"}).size(), 8U);
}

TEST_F(AssetList, TheSearchFindsNamesAsTypedAndTakesOperatorsForText) {
  const Names all = {"IMG_0042.jpg", "Urlaub - 2019/Zürich.jpg", "not.png"};
  seed(all);
  db.execute_batch(R"(
    INSERT INTO tags (id, name, full_path) VALUES (1, '100% Glück', 'Familie > 100% Glück');
    INSERT INTO asset_tags VALUES (1, 1);
    UPDATE media_meta SET location_label = IIF(asset_id = 3, 'St. Gallen', 'Bern');)");
  // Spaces, also no-break ones, part the words, and a composed letter equals one with a combining
  // mark. "0% Gl" is found inside the tag, but "1% Gl" is not, which it would be if the percent
  // sign were a wildcard. OR is a word to be found like the others, so nothing matches it here. A
  // search of nothing but signs restricts nothing.
  const std::pair<std::string, Names> cases[] = {{"IMG_0042.jpg", {all[0]}},
                                                 {"Urlaub - 2019", {all[1]}},
                                                 {"zur\u00a02019!", {all[1]}},
                                                 {"Zu\u0308rich", {all[1]}},
                                                 {"0% Gl", {all[0]}},
                                                 {"1% Gl", {}},
                                                 {" t. gall ", {all[2]}},
                                                 {"NOT", {all[2]}},
                                                 {"img OR zürich", {}},
                                                 {"\"img*", {all[0]}},
                                                 {"file_name:img", {}},
                                                 {"{7} ') --", {}},
                                                 {" - _ !\"", all},
                                                 {std::string("img\0", 4), {all[0]}}};
  for (const auto& [search, expected] : cases) EXPECT_EQ(list({.search = search}), expected) << search;
  // A word goes into quotes with a star behind it, so the index reads no operators in it and takes
  // it as a beginning. The hyphen stays within its word.
  EXPECT_EQ(full_text_query("Rhein-Main 2019!"), R"("Rhein-Main"* AND "2019"*)");
}

TEST_F(AssetList, AStackWithoutItsCoverIsShownByItsEarliestPresentMember) {
  // The ids run from 1 to 4 in this order. The script makes number 4 missing, so the earliest
  // member still present is number 3.
  seed({"cover", "later", "earlier", "earliest"});
  db.execute_batch(R"(
    INSERT INTO stacks VALUES (1, 'burst', 1);
    UPDATE assets SET stack_id = 1, is_missing = id = 4;)");
  EXPECT_EQ(list({.collapse_stacks = true}), Names({"cover"}));
  // The losses add up: the cover is first missing, then deleted, and at last the stack names none.
  for (const char* loss : {"UPDATE assets SET is_missing = 1 WHERE id = 1", "DELETE FROM assets WHERE id = 1",
                           "UPDATE stacks SET cover_asset_id = NULL"}) {
    db.execute(loss);
    EXPECT_EQ(list({.collapse_stacks = true}), Names({"earlier"})) << loss;
  }
}

TEST_F(AssetList, AnArchiveFolderIncludes32LevelsAndSurvivesACycle) {
  seed({"deep", "too deep"});
  // Folder n lies in folder n - 1, and the first gets NULL as its parent until the script below
  // closes the ring with folder 34.
  for (int id = 1; id <= 34; ++id)
    db.execute("INSERT INTO archive_folders VALUES (?1, '', NULLIF(?1 - 1, 0), 1)", {id});
  db.execute_batch(R"(
    UPDATE archive_folders SET parent_id = 34 WHERE id = 1;
    UPDATE assets SET archive_folder_id = 32 + id;)");
  // The assets lie in folders 33 and 34, which are 32 and 33 levels below folder 1, so just the
  // first is found.
  EXPECT_EQ(list({.archive_folder_id = ArchiveFolderId(1)}), Names({"deep"}));
}

TEST_F(AssetList, WhatCannotBeResolvedRestrictsNothingExceptARulesTag) {
  seed({"tagged", "plain"});
  db.execute_batch("INSERT INTO tags VALUES (1, 'Tier', NULL, 'Tier'); INSERT INTO asset_tags VALUES (1, 1)");
  const Names all = {"tagged", "plain"};
  EXPECT_EQ(list({.album_id = AlbumId(99), .tag_id = TagId(99)}), all);
  EXPECT_EQ(list({.album_id = smart_album(std::nullopt)}), all);
  // A trailing comma, text behind the object, a repeated member, null and a blank tag. Rules are
  // dropped as a whole, so a readable rating in them does not apply either.
  for (const char* rules : {R"({"min_rating":5,})", R"({"min_rating":5} x)", R"({"min_rating":5,"min_rating":5})",
                            "null", R"({"tag_full_path":" "})"}) {
    EXPECT_EQ(list({.album_id = smart_album(rules)}), all) << rules;
  }
  EXPECT_EQ(list({.album_id = smart_album(R"({"tag_full_path":" Tier "})")}), Names({"tagged"}));
  // Paths of tags are compared with their case, so this one names no tag. Unlike an unknown tag in
  // the query, that empties the list.
  const AlbumId unknown_tag = smart_album(R"({"tag_full_path":"tier"})");
  EXPECT_THAT(list({.album_id = unknown_tag}), IsEmpty());
  // A tag in the query itself takes the place of the rule's, even of one that names no tag.
  EXPECT_EQ(list({.album_id = unknown_tag, .tag_id = TagId(1)}), Names({"tagged"}));
}

TEST(SmartAlbumMerge, EachMemberHasItsOwnRule) {
  // An array gives the rules in the order of their fields; null leaves one unset.
  const auto rules = parse_smart_album_rules(R"(["video", 3, true, "only", 4, "red", "pick", null, 5, [6], "Canon",
    "50mm", "JPG", "square", true, true, 2001, 2002, "Meer"])");
  const auto query = [](std::string_view members) {
    return from_json_text<AssetQuery>(fmt::format(R"({{"offset":0,"limit":0,{}}})", members));
  };
  const auto merged = [&](std::string_view members) { return to_json(merge_smart_album_rules(query(members), rules)); };

  // These values count as not asked, so the rule fills them in. Members that the query leaves out
  // are filled as well.
  EXPECT_EQ(merged(R"("media_type":"all","min_rating":0,"favorites_only":false,"crops_only":false,"person_ids":[],
                      "search":" ","archived_mode":"include")"),
            to_json(query(R"("media_type":"video","min_rating":3,"favorites_only":true,"archived_mode":"only",
              "archive_folder_id":4,"color_label":"red","pick_flag":"pick","root_id":5,"person_ids":[6],
              "camera_filter":"Canon","lens_filter":"50mm","format_tag":"JPG","orientation":"square","has_gps":true,
              "crops_only":true,"year_from":2001,"year_to":2002,"search":"Meer")")));

  // A value that the query does set stays, even if it is empty, 0 or -1. For the position, false
  // is an answer of its own, unlike for the favourites above.
  const char* own = R"("media_type":"","min_rating":-1,"favorites_only":true,"archived_mode":"only",
    "archive_folder_id":1,"color_label":"","pick_flag":"","root_id":1,"person_ids":[1],"camera_filter":"",
    "lens_filter":"","format_tag":"","orientation":"","has_gps":false,"crops_only":true,"year_from":0,"year_to":0,
    "search":"!")";
  EXPECT_EQ(merged(own), to_json(query(own)));
  // Without a rule to replace it, "include" is kept.
  EXPECT_EQ(merge_smart_album_rules({.archived_mode = "include"}, {}).archived_mode, "include");
}

TEST_F(AssetList, RememberedMatchesFollowEveryChange) {
  // A second connection to the same catalogue, so that a list remembered by one has to follow a
  // commit made by the other.
  CatalogConnection reader = open_read_connection(db.catalog_path(), db.cache_folder());
  const auto total = [](CatalogConnection& connection) { return run_asset_query(connection, {.limit = 1}).total; };
  seed({"a"});
  EXPECT_EQ(std::pair(total(db), total(reader)), std::pair(1L, 1L));
  seed({"b"});
  EXPECT_EQ(std::pair(total(db), total(reader)), std::pair(2L, 2L));
  {
    // Inside the open transaction the writer counts its own third asset, while the reader still
    // sees the two committed ones. The end of the block rolls it back, and the writer's remembered
    // 3 must go with it.
    const Transaction abandoned(db);
    seed({"c"});
    EXPECT_EQ(std::pair(total(db), total(reader)), std::pair(3L, 2L));
  }
  EXPECT_EQ(total(db), 2);
}

/// A page that may come before its total must be the page that comes with it.
struct FirstPages : AssetList {
  // A change to an asset makes the remembered matches stale. Otherwise a query would find the list
  // of an earlier one and come with its total at once.
  void forget_matches() { db.execute("UPDATE assets SET mtime_epoch = mtime_epoch + 1 WHERE id = 1"); }

  // Forgets before both runs, so that neither profits from the other. The page is the same in
  // either case; before_total just says whether the first answer has to give -1 for its total.
  void expect_first_page(const AssetQuery& query, bool before_total) {
    forget_matches();
    const AssetPage first = run_asset_query(db, query, PageTotal::may_follow);
    forget_matches();
    const AssetPage whole = run_asset_query(db, query);
    EXPECT_EQ(to_json(first.items), to_json(whole.items)) << to_json(query);
    EXPECT_EQ(first.total, before_total ? -1 : whole.total) << to_json(query);
    EXPECT_EQ(first.offset, whole.offset);
  }
};

TEST_F(FirstPages, ComeBeforeTheTotalForWordsThatMatchMuch) {
  with_immediate_transaction(db, [&] {
    // Multiplying by 7,919 modulo 3,001 scatters the capture times over the ids without repeating
    // one, so neither order can stand in for the other.
    for (int n = 0; n < 3000; ++n) {
      const bool video = n % 3 == 0;
      seed_asset(
          db, root,
          fmt::format("{}/{}_{}.{}", n % 7 == 0 ? "b" : "urlaub", n % 5 == 0 ? "DSC" : "IMG", n, video ? "mp4" : "jpg"),
          {.taken_at = 1'600'000'000 - n * 7'919 % 3'001 * 60, .media_type = video ? "video" : "image"});
    }
    // Stack 120, for example, holds the assets 120, 121 and 122 with 121 as its cover. That one is
    // archived, being a multiple of 11, so some stacks must be shown by another member. The tags
    // give words to assets whose names lack them.
    db.execute_batch(R"(
      INSERT INTO stacks (id, stack_type, cover_asset_id) SELECT id, 'burst', id + 1 FROM assets WHERE id % 10 = 0;
      UPDATE assets SET stack_id = id / 10 * 10 WHERE id % 10 < 3 AND id >= 10;
      UPDATE assets SET is_archived = 1 WHERE id % 11 = 0;
      INSERT INTO tags (id, name, full_path) VALUES (1, 'Img-Auswahl', 'Img-Auswahl');
      INSERT INTO asset_tags SELECT id, 1 FROM assets WHERE id % 13 = 0;
      INSERT INTO tags (id, name, full_path) VALUES (2, 'Urlaub 1999', 'Urlaub 1999');
      INSERT INTO asset_tags SELECT id, 2 FROM assets WHERE rel_dir = 'b' AND id % 3 = 0;
      INSERT INTO tags (id, name, full_path) VALUES (3, 'Gärten', 'Orte > Gärten');
      INSERT INTO asset_tags SELECT id, 3 FROM assets WHERE id % 2 = 0;
      UPDATE media_meta SET location_label = 'In den Gärten' WHERE asset_id % 5 = 1;)");
  });
  // The second value says whether the page is expected before its total.
  const std::pair<AssetQuery, bool> cases[] = {
      {{.search = "img", .limit = 240}, true},
      {{.search = " IMG jp", .collapse_stacks = true, .offset = 500, .limit = 300}, true},
      // The tag matches where the name does not.
      {{.search = "img", .offset = 5, .limit = 100}, true},
      {{.search = "mp4", .media_type = "video", .limit = 240}, true},
      // Longer than the prefixes that the index holds whole; the tag matches in the other folder.
      {{.search = "Urlaub", .limit = 240}, true},
      {{.search = "urlau img", .collapse_stacks = true, .offset = 300, .limit = 240}, true},
      // Tags and places let many match, each asset's asked for alone.
      {{.search = "gärten", .limit = 240}, true},
      {{.search = "Gärten", .media_type = "video", .collapse_stacks = true, .offset = 100, .limit = 240}, false},
      // Words of one letter, asked as the prefixes of two that they begin, and in the tags' paths.
      {{.search = "u 1", .collapse_stacks = true, .limit = 240}, true},
      {{.search = "a", .limit = 240}, true},
      // The walk meets all of them.
      {{.search = "mp", .media_type = "video", .archived_mode = "only", .limit = 100}, false},
      // Sorted out of all matches, for words that are not one term of the index, or beside a narrower path.
      {{.search = "img_1", .limit = 240}, true},
      {{.rel_dir = "b", .search = "img", .limit = 240}, true},
      {{.search = "img", .archived_mode = "include", .limit = 240}, true},
      // Beyond the first pages, or for words that match little.
      {{.search = "img", .offset = 950, .limit = 100}, false},
      {{.search = "img", .offset = kHugest, .limit = kHugest}, false},
      {{.search = "jpeg", .limit = 240}, false},
  };
  for (const auto& [query, before_total] : cases) expect_first_page(query, before_total);

  // Once all matches are listed, the page comes with its total.
  const AssetQuery query{.search = "img", .limit = 240};
  // Asked without leave to answer early, the query lists all matches, and the next one finds that
  // list.
  const std::int64_t total = run_asset_query(db, query).total;
  EXPECT_EQ(run_asset_query(db, query, PageTotal::may_follow).total, total);
}

TEST_F(FirstPages, ComeBeforeTheTotalWhereTheNewestAssetsDoNotMatch) {
  // The newest entries of the index match, but the oldest photos: a walk from the newest would meet them last.
  with_immediate_transaction(db, [&] {
    // The last 1,000 of the 12,000 ids match "neu" and are from 2019. The 11,000 before them are
    // newer and do not match.
    for (int n = 0; n < 12'000; ++n) {
      const int year = n < 2'000 ? 2021 : n < 11'000 ? 2020 : 2019;
      seed_asset(db, root, fmt::format("{}/{}.jpg", n, year == 2019 ? "Neu" : "Alt"),
                 {.taken_at = to_epoch({year, 6, 1}).value() - n});
    }
  });
  expect_first_page({.search = "neu", .limit = 240}, true);
  expect_first_page({.search = "neu", .media_type = "image", .collapse_stacks = true, .offset = 100, .limit = 240},
                    true);
  // The year takes away the 2,000 photos of 2021, but 9,000 newer ones without the word remain
  // before the first match.
  expect_first_page({.search = "neu", .year_to = 2020, .limit = 240}, true);
}

TEST_F(FirstPages, ComeBeforeTheTotalWhereverTheWordsEntriesLieAndWhateverTheirLetters) {
  // The first assets came first, but were taken at any time; those that came next are the oldest photos.
  with_immediate_transaction(db, [&] {
    // Scatters the times as above, without a repeat within one folder.
    const auto spread = [](int n) { return 1'600'000'000 - n * 7'919 % 16'001 * 60; };
    for (int n = 0; n < 4'000; ++n)
      seed_asset(db, root, fmt::format("Ausflug{} München/{}.jpg", n % 3, n), {.taken_at = spread(n)});
    // Times shortly after the start of 1970, older than anything that spread gives.
    for (int n = 0; n < 1'500; ++n) seed_asset(db, root, fmt::format("Früher/{}.jpg", n), {.taken_at = 1'000'000 - n});
    for (int n = 0; n < 12'000; ++n) seed_asset(db, root, fmt::format("Zuhause/Tag{}.jpg", n), {.taken_at = spread(n)});
  });
  const std::pair<AssetQuery, bool> cases[] = {
      {{.search = "München", .limit = 240}, true},
      {{.search = "MÜNCHEN", .collapse_stacks = true, .offset = 200, .limit = 300}, true},
      {{.search = "munc", .limit = 240}, true},
      {{.search = "mün", .limit = 240}, true},
      // Begins three terms.
      {{.search = "Ausflug Mü jpg", .limit = 240}, true},
      // Begins a term for each of thousands of days.
      {{.search = "tag1", .limit = 240}, true},
      // Far below the newest ids, and the oldest photos: a walk would meet them last.
      {{.search = "Früher", .limit = 240}, true},
      {{.search = "früher jpg", .limit = 240}, true},
      // Not one term of the index.
      {{.search = "München-Ausflug", .limit = 240}, false},
  };
  for (const auto& [query, before_total] : cases) expect_first_page(query, before_total);
  // A connection that only reads must be able to answer early too.
  CatalogConnection reader = open_read_connection(db.catalog_path(), db.cache_folder());
  EXPECT_EQ(run_asset_query(reader, {.search = "münchen", .limit = 240}, PageTotal::may_follow).total, -1);
}

TEST_F(FirstPages, ComeBeforeTheTotalWhereManyMatchesLieFarDownTheCaptureTimes) {
  // Old photos came first, then newer ones that do not match: the newest of the old are sorted out of those that a
  // sample of the old says are likely to be. In "Damals", the sampled ones are the newest, and too few reach the time
  // that they give.
  with_immediate_transaction(db, [&] {
    const auto spread = [](int n) { return 1'000'000'000 - n * 7'919 % 16'001 * 60; };
    for (int n = 0; n < 4'096; ++n) seed_asset(db, root, fmt::format("Früher/{}.jpg", n), {.taken_at = spread(n)});
    for (int n = 0; n < 4'096; ++n) {
      // Every 64th photo is a million seconds newer than the others. These are 64 of 4,096, so a
      // page of 240 has to reach far beyond them.
      seed_asset(db, root, fmt::format("Damals/{}.jpg", n),
                 {.taken_at = 1'000'000'000 + (n % 64 == 0 ? 1'000'000 : 0) - n});
    }
    // Newer than both old folders and with higher ids, these stand between a walk from the newest
    // and its first match.
    for (int n = 0; n < 12'000; ++n)
      seed_asset(db, root, fmt::format("Heute/{}.jpg", n), {.taken_at = 1'600'000'000 + n});
  });
  expect_first_page({.search = "früher", .limit = 240}, true);
  expect_first_page({.search = "früher", .collapse_stacks = true, .offset = 200, .limit = 300}, true);
  expect_first_page({.search = "damals", .limit = 240}, true);
}

TEST_F(FirstPages, ComeBeforeTheTotalWhereTheMatchesLieInTwoFarApartRuns) {
  // Old photos at both ends of the ids, with the same capture times at each end, and newer ones between them that do
  // not match: the two halves are sorted apart, and equal times still go by descending id across them. The tag lets
  // the newest match, on both sides of the middle id.
  with_immediate_transaction(db, [&] {
    // The times repeat after 1,000 photos, so in the 6,000 of one end six share each time, and
    // twelve in both ends together. Just their ids can order them.
    const auto old = [](int n) {
      return SeededAsset{.taken_at = 1'000'000'000 - n % 1'000 * 60, .media_type = n % 4 == 0 ? "video" : "image"};
    };
    for (int n = 0; n < 6'000; ++n) seed_asset(db, root, fmt::format("Alt/A{}.jpg", n), old(n));
    // Later in the same year, and most filters below meet more of them than a walk would pass.
    for (int n = 0; n < 24'000; ++n)
      seed_asset(db, root, fmt::format("Neu/{}.jpg", n), {.taken_at = 1'000'100'000 + n, .media_type = "video"});
    // In a fresh catalogue the old photos have the ids 1 to 6,000 and 30,001 to 36,000. The middle
    // id is 18,000, which is why the tag below is given to 18,000 and 18,001.
    for (int n = 0; n < 6'000; ++n) seed_asset(db, root, fmt::format("Alt/B{}.jpg", n), old(n));
    db.execute_batch(R"(
      INSERT INTO stacks (id, stack_type, cover_asset_id) SELECT id, 'burst', id + 1 FROM assets WHERE id % 10 = 0;
      UPDATE assets SET stack_id = id / 10 * 10 WHERE id % 10 < 3 AND id >= 10;
      UPDATE assets SET is_archived = 1 WHERE id % 11 = 0 OR rel_dir = 'Neu' AND id % 2 = 0;
      INSERT INTO tags (id, name, full_path) VALUES (1, 'Altbau', 'Altbau');
      INSERT INTO asset_tags SELECT id, 1 FROM assets
        WHERE rel_dir = 'Neu' AND (id % 97 = 0 OR id IN (18000, 18001));)");
  });
  expect_first_page({.search = "alt", .limit = 240}, true);
  expect_first_page({.search = "alt", .collapse_stacks = true, .offset = 200, .limit = 300}, true);
  // A quarter of the old photos but all of the newer ones are videos, so this filter leaves the
  // 24,000 that do not match by name in the way.
  expect_first_page({.search = "alt", .media_type = "video", .limit = 240}, true);
  expect_first_page({.search = "alt", .archived_mode = "only", .limit = 100}, true);
  // All assets here were taken in September 2001, so the year filter is at work without removing
  // one.
  expect_first_page({.search = "alt jpg", .year_to = 2001, .limit = 240}, true);
}

// The rows are written in plain SQL, so the script has to fill the metadata and the search index
// itself. The camera's times are scattered without a repeat over about 17 years from 2001 on.
// Today's folder is newer than all of them, the scans are older.
TEST_F(FirstPages, ComeBeforeTheTotalWhereTheNewestFolderHoldsNoneOfAWordsManyMatches) {
  // A camera's 90,000 photos of every year came first; then a folder of today's and thousands of old scans. A walk
  // meets none of the camera's in its first stretch, and so many match that it walks on.
  db.execute_batch(R"(
    BEGIN;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 102000)
    INSERT INTO assets (id, root_id, rel_path, rel_dir, file_name, file_hash_partial, file_size, media_type, format_tag,
                        taken_at_epoch, taken_ym, is_archived)
      SELECT i, 1, rel_dir || '/' || name, rel_dir, name, '', 1, IIF(i % 4 = 0, 'video', 'image'), 'JPG', taken,
             CAST(strftime('%Y%m', taken, 'unixepoch') AS INTEGER), i % 11 = 0
      FROM (SELECT i, CASE WHEN i <= 90000 THEN 'Kamera/' || (i / 400) WHEN i <= 91000 THEN 'Heute' ELSE 'Scans' END
                        AS rel_dir,
                   IIF(i <= 90000, 'DSC' || i, 'Bild' || i) || '.jpg' AS name,
                   CASE WHEN i <= 90000 THEN 1000000000 + i * 7919 % 90000 * 6000
                        WHEN i <= 91000 THEN 1600000000 + i ELSE 900000000 - i END AS taken
            FROM n);
    INSERT INTO media_meta (asset_id, width, height) SELECT id, 4000, 3000 FROM assets;
    INSERT INTO assets_fts (rowid, file_name, rel_path, camera_model, format_tag)
      SELECT id, file_name, rel_path, '', format_tag FROM assets;
    INSERT INTO stacks (id, stack_type, cover_asset_id) SELECT id, 'burst', id + 1 FROM assets WHERE id % 10 = 0;
    UPDATE assets SET stack_id = id / 10 * 10 WHERE id % 10 < 3 AND id >= 10;
    COMMIT;)");
  // The matches are the ids up to 90,000, so the 12,000 newest ids hold none.
  expect_first_page({.search = "dsc", .limit = 240}, true);
  expect_first_page({.search = "kamera dsc", .collapse_stacks = true, .offset = 200, .limit = 300}, true);
  expect_first_page({.search = "kamer", .media_type = "image", .limit = 240}, true);
}

TEST_F(AssetList, AWordAskedAsTheTermsItBeginsMatchesWhatItsPrefixMatches) {
  // Names with accents, with terms that begin one another and with two such terms in one name,
  // which must not be counted twice.
  seed({"a/Añejo.jpg", "b/aß.jpg", "c/Ärger a1.jpg", "d/Zb.jpg", "e/z.jpg", "f/Aal aalen.jpg", "g/ab abc abcd.jpg"});
  with_immediate_transaction(db, [&] {
    // A word that begins more terms than are asked for one by one.
    for (int day = 1; day <= 40; ++day) seed_asset(db, root, fmt::format("h/ANF{:04}.jpg", day));
  });
  for (const char* words :
       {"a", "Ä", "z", "ß", "aa", "aal", "aale", "aalen", "abc", "abcd", "anf", "anf0", "anf00", "a ab", "x"}) {
    // The expected number comes from the index itself, asked with plain prefixes. However the
    // query splits a word into terms, it has to find as many.
    const std::string prefixes = full_text_query(words);
    const auto plainly =
        db.query_value<std::int64_t>("SELECT COUNT(*) FROM assets_fts WHERE assets_fts MATCH ?1", {prefixes});
    EXPECT_EQ(run_asset_query(db, {.search = words, .limit = 1000}, PageTotal::may_follow).total, plainly) << words;
  }
  // The terms looked up before are looked up again once the index has changed.
  seed({"i/Aalenbach.jpg"});
  // One match is the new name, the other has "aalen" as a word of its own. Terms kept from the
  // loop above would miss the first.
  EXPECT_EQ(run_asset_query(db, {.search = "aalen", .limit = 1000}, PageTotal::may_follow).total, 2);
}

TEST_F(AssetList, TheTermsThatAPrefixBeginsAreListedCutOnceEach) {
  seed({"x/ab abc ac.jpg", "y/a ad abd.jpg"});
  using Terms = std::optional<std::vector<std::string>>;
  // The terms abc and abd are cut to "ab", which is there already and is listed once.
  EXPECT_EQ(index_term_prefixes(db, "a", kShortestIndexedPrefix, 64), Terms({"a", "ab", "ac", "ad"}));
  // Four beginnings do not fit into three. The answer is then none at all, as a shortened list
  // would lose matches unnoticed.
  EXPECT_EQ(index_term_prefixes(db, "a", kShortestIndexedPrefix, 3), std::nullopt);
  // Here the terms are whole, not cut.
  EXPECT_EQ(index_terms_beginning(db, "ab", 16), Terms({"ab", "abc", "abd"}));
}

TEST_F(AssetList, AWordIsFoldedAsTheSearchIndexFoldsIt) {
  // Each Latin letter from U+00C0 on, as a word's first and in upper and lower case.
  for (char32_t letter = 0xC0; letter <= 0xFF; ++letter) {
    // Writes the letter as its two bytes of UTF-8. U+00E9 gives C3 from its upper bits and A9 from
    // its lower six. The end of the word adds a digit and a capital to be folded.
    const std::string word =
        fmt::format("{}{}x9Z", static_cast<char>(0xC0 | letter >> 6), static_cast<char>(0x80 | (letter & 0x3F)));
    const AssetId id = seed_asset(db, root, word + ".jpg");
    const std::optional<std::string> term = index_term_of(word);
    // No term means that the function does not vouch for this word, so there is nothing to
    // compare.
    if (!term) continue;
    // An instance table has a row for each place of a term, so the lookup below can ask for the
    // first term of this file's name. It is made once and read anew in each round.
    db.execute_batch("CREATE VIRTUAL TABLE IF NOT EXISTS temp.terms USING fts5vocab(main, assets_fts, instance)");
    EXPECT_EQ(db.query_value<std::string>(
                  "SELECT term FROM temp.terms WHERE doc = ?1 AND col = 'file_name' AND offset = 0", {id}),
              term)
        << word;
  }
  // Letters outside the range, words that the index would split, and the empty word get no term.
  for (const std::string_view word : {"Ærø", "Łódź", "x-y", "a b", "İ", ""})
    EXPECT_EQ(index_term_of(word), std::nullopt) << word;
  EXPECT_EQ(index_term_of("GRÜẞE"), std::nullopt);
  // The umlaut loses its dots, but the sharp s stays as it is. Its capital form above gets no
  // term.
  EXPECT_EQ(index_term_of("Grüße09"), "gruße09");
}

TEST_F(AssetList, AFailedCountSaysSo) {
  // Without the index the search must fail with the cause in its message, not answer with an empty
  // page.
  db.execute_batch("DROP TABLE assets_fts");
  EXPECT_THAT(failure_of([&] { list({.search = "a"}); }), StartsWith("Count-Query Fehler: no such table"));
}

}  // namespace
}  // namespace grove
