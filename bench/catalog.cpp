// The catalog's query commands, whole, on a million assets.

#include <algorithm>
#include <map>

#include "commands/app_state.h"
#include "db/asset_filters.h"
#include "db/library_stats.h"
#include "db/timeline.h"
#include "support/app/test_app.h"
#include "support/large_catalog.h"
#include "support/large_catalog_app.h"

namespace grove {
namespace {

constexpr int kRuns = 11;
constexpr int kPageSize = 240;

std::string grid_page(AssetQuery query) {
  query.collapse_stacks = true;
  query.limit = kPageSize;
  return to_json(json_object("query", query));
}

/// The grid's first page of a new query, which may come before its total.
std::string first_grid_page(AssetQuery query) {
  query.collapse_stacks = true;
  query.limit = kPageSize;
  return to_json(json_object("query", query, "totalLater", true));
}

// A stack shows as its present cover or, without one, as its earliest present member.
constexpr std::string_view kPlainIds = R"sql(
  SELECT a.id FROM {}
  WHERE {} AND a.is_missing = 0 AND a.is_archived = 0
    AND (a.stack_id IS NULL OR a.id = COALESCE(
      (SELECT s.cover_asset_id FROM stacks s JOIN assets cover ON cover.id = s.cover_asset_id
       WHERE s.id = a.stack_id AND cover.stack_id = s.id AND cover.is_missing = 0),
      (SELECT member.id FROM assets member WHERE member.stack_id = a.stack_id AND member.is_missing = 0
       ORDER BY member.taken_at_epoch, member.id LIMIT 1)))
  ORDER BY a.taken_at_epoch DESC, a.id DESC)sql";

// What a tile shows.
constexpr const char* kPlainPage = R"sql(
  SELECT a.id, a.rel_path, a.file_name, a.media_type, a.format_tag, a.taken_at_epoch, m.width, m.height,
         a.rating, a.color_label, a.pick_flag, a.is_favorite, v.is_online, v.last_mount_path, r.rel_path, s.stack_type,
         (SELECT COUNT(*) FROM assets member WHERE member.stack_id = a.stack_id AND member.is_missing = 0)
  FROM assets a JOIN root_folders r ON r.id = a.root_id JOIN volumes v ON v.volume_uuid = r.volume_uuid
       LEFT JOIN media_meta m ON m.asset_id = a.id LEFT JOIN stacks s ON s.id = a.stack_id
  WHERE a.id IN (SELECT value FROM json_each(?1)))sql";

/// Plain SQL for a list of about 1,000 assets: where to look for them and what they must match.
struct PlainList {
  std::string_view from;
  std::string_view where;
  SqlParameters parameters;
};

template <class T>
T median_of(std::vector<T> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// The short read of a round that answered latest against what it is allowed: three times its time alone and 50 ms.
struct Lateness {
  Milliseconds answered{};
  Milliseconds allowed{};
  double ratio = 0;
};

Lateness latest_short_answer(const std::vector<Milliseconds>& alone, const std::vector<Milliseconds>& in_round,
                             const std::vector<bool>& is_short) {
  Lateness latest;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    const Milliseconds allowed = 3 * alone[i] + Milliseconds(50);
    if (is_short[i] && in_round[i] / allowed >= latest.ratio) latest = {in_round[i], allowed, in_round[i] / allowed};
  }
  return latest;
}

class CatalogBench : LargeCatalogApp {
 public:
  /// Every run follows a change, so that it finds nothing remembered.
  void report_after_change(std::string_view what, double target, const std::string& command, const std::string& args) {
    report_ratio(fmt::format("{} / SQLite counting the assets", what), kRuns,
                 Timed{[&] { call(command, args); }, [&] { change_catalog(); }}, count_assets(), target);
  }

  void report_repeated(std::string_view what, double target, const std::string& command, const std::string& args) {
    call(command, args);
    report_ratio(fmt::format("{} / SQLite counting the assets", what), kRuns, Timed{[&] { call(command, args); }},
                 count_assets(), target);
  }

  /// Against plain SQL that finds the same ids through the same index, and reads the first page of their rows. Both run
  /// on a reader whose cache the change has emptied, as the program's is.
  void report_thousand(std::string_view what, const AssetQuery& query, const PlainList& plain) {
    const JsonValue answer = parse_json(call("query_assets", grid_page(query)));
    const std::vector<AssetId> ids = find_plainly(plain);
    std::vector<AssetId> shown;
    for (const JsonValue& item : answer["items"].elements()) shown.push_back(from_json<AssetId>(item["id"]));
    if (std::ssize(ids) != from_json<std::int64_t>(answer["total"]) || !std::ranges::equal(shown, first_page(ids)))
      fail("{}: the plain SQL finds other assets", what);

    const auto page_plainly = [&] { read_plainly(first_page(find_plainly(plain))); };
    report_ratio(fmt::format("{} ({} matches) / plain SQL", what, ids.size()), kRuns,
                 Timed{[&] { call("query_assets", grid_page(query)); }, [&] { change_catalog(); }},
                 Timed{page_plainly, [&] { change_catalog(); }}, 4);
  }

  /// The first page of one search against that of another, each after a change, as a newly typed search is. The page
  /// that may come before its total must be the one that comes with it.
  void report_first_pages(std::string_view what, double target, const AssetQuery& query, const AssetQuery& yardstick) {
    const JsonValue first = parse_json(call("query_assets", first_grid_page(query)));
    change_catalog();
    const JsonValue whole = parse_json(call("query_assets", grid_page(query)));
    if (to_json(first["items"]) != to_json(whole["items"]))
      fail("{}: the page that may come first differs from the one with its total", what);

    const auto first_page = [&](const AssetQuery& asked) {
      return Timed{[&] { call("query_assets", first_grid_page(asked)); }, [&] { change_catalog(); }};
    };
    report_ratio(fmt::format("{} ({} matches)", what, to_json(whole["total"])), kRuns, first_page(query),
                 first_page(yardstick), target);
  }

  /// Against plain SQL that groups by month through the same index, on a reader whose cache the change has emptied.
  void report_timeline(std::string_view what, const std::string& args, std::string_view condition) {
    const std::string sql = fmt::format(R"sql(
      SELECT taken_ym / 100, taken_ym % 100, COUNT(*) FROM assets INDEXED BY idx_assets_timeline
      WHERE is_missing = 0 AND is_archived = 0 AND taken_ym IS NOT NULL{}
      GROUP BY taken_ym ORDER BY taken_ym DESC)sql",
                                        condition);
    const auto group_plainly = [&] {
      std::vector<std::array<std::int64_t, 3>> months;
      for (Statement rows = reader_.prepare(sql); rows.step();) {
        auto& month = months.emplace_back();
        rows.read_into(0, month[0], month[1], month[2]);
      }
      return months;
    };
    std::vector<std::array<std::int64_t, 3>> shown;
    for (const auto& bucket : from_json<std::vector<TimelineBucket>>(parse_json(call("get_timeline_buckets", args))))
      shown.push_back({bucket.year, bucket.month, bucket.count});
    const auto plain = group_plainly();
    if (shown != plain) fail("{}: the plain SQL finds other months", what);

    report_ratio(fmt::format("{} ({} months) / plain SQL", what, plain.size()), kRuns,
                 Timed{[&] { call("get_timeline_buckets", args); }, [&] { change_catalog(); }},
                 Timed{[&] { group_plainly(); }, [&] { change_catalog(); }}, 2);
  }

  /// Against the same counts in plain SQL, each a count through the index that holds the columns it reads.
  void report_statistics() {
    const auto count = [&](std::string_view rows) {
      return reader_.query_value<std::int64_t>(fmt::format("SELECT COUNT(*) FROM {}", rows)).value();
    };
    const auto count_plainly = [&] {
      constexpr std::string_view kAssets = "assets INDEXED BY idx_assets_counts WHERE is_missing = 0 AND ";
      return LibraryStats{
          .total_assets = count(fmt::format("{}is_archived = 0", kAssets)),
          .total_images = count(fmt::format("{}is_archived = 0 AND media_type = 'image'", kAssets)),
          .total_videos = count(fmt::format("{}is_archived = 0 AND media_type = 'video'", kAssets)),
          .total_legacy_videos =
              count(fmt::format("{}is_archived = 0 AND media_type = 'video' AND is_legacy_video = 1", kAssets)),
          .total_archived = count(fmt::format("{}is_archived = 1", kAssets)),
          .total_roots = count("root_folders"),
          .online_volumes = count("volumes WHERE is_online = 1"),
          .total_volumes = count("volumes"),
      };
    };
    const auto numbers = [](const LibraryStats& s) {
      return std::array{s.total_assets,   s.total_images, s.total_videos,   s.total_legacy_videos,
                        s.total_archived, s.total_roots,  s.online_volumes, s.total_volumes};
    };
    if (numbers(from_json<LibraryStats>(parse_json(call("get_library_stats", "{}")))) != numbers(count_plainly()))
      fail("statistics: the plain SQL counts otherwise");

    report_ratio("statistics / plain SQL", kRuns,
                 Timed{[&] { call("get_library_stats", "{}"); }, [&] { change_catalog(); }},
                 Timed{[&] { count_plainly(); }, [&] { change_catalog(); }}, 2);
  }

  /// The reads that the page sends together after a change, with a root's folders open in the sidebar and the details
  /// shown. Each read that takes under 10 ms alone must answer within three times that and 50 ms while the round runs:
  /// the ratio is the latest of them against its allowance, and both run after a change, as they do in the program.
  void report_reload_round() {
    for (const std::string_view rules :
         {R"({"min_rating":3})", R"({"media_type":"video","has_gps":true})", R"({"search":"Lissabon"})"})
      call("create_album", fmt::format(R"({{"req":{{"name":"Auswahl","is_smart":true,"smart_rules":{}}}}})", rules));
    const std::vector<std::pair<std::string, std::string>> round = {
        {"get_settings", "{}"},
        {"list_root_folders", "{}"},
        {"get_library_stats", "{}"},
        {"get_scan_progress", "{}"},
        {"get_convert_jobs", "{}"},
        {"list_albums", "{}"},
        {"list_tags", "{}"},
        {"list_archive_folders", "{}"},
        {"get_ai_status", "{}"},
        {"get_ai_job_progress", "{}"},
        {"list_persons", R"({"includeHidden":true})"},
        {"query_assets", grid_page({})},
        {"get_timeline_buckets", "{}"},
        {"get_asset_detail", R"({"assetId":2})"},
        {"get_folder_nodes", fmt::format(R"({{"rootId":{}}})", LargeCatalog::kFolderRoot.value)},
    };
    const auto alone = [&] {
      std::vector<Milliseconds> times;
      for (const auto& [command, args] : round) {
        change_catalog();
        times.push_back(wall_time([&] { call(command, args); }));
      }
      return times;
    };
    const auto in_round = [&] {
      change_catalog();
      return answer_times(round);
    };

    const std::vector<bool> is_short = [&] {
      const std::array runs{alone(), alone(), alone()};
      std::vector<bool> under_10_ms;
      for (std::size_t i = 0; i < round.size(); ++i)
        under_10_ms.push_back(median_of(std::vector{runs[0][i], runs[1][i], runs[2][i]}) < Milliseconds(10));
      return under_10_ms;
    }();
    std::vector<Lateness> pairs;
    for (int pair = 0; pair < kRuns; ++pair) {
      std::vector<Milliseconds> times_alone, times_in_round;
      if (pair % 2 == 0) {
        times_alone = alone();
        times_in_round = in_round();
      } else {
        times_in_round = in_round();
        times_alone = alone();
      }
      pairs.push_back(latest_short_answer(times_alone, times_in_round, is_short));
    }
    const auto median_by = [&](auto field) {
      std::vector<std::remove_cvref_t<decltype(pairs[0].*field)>> values;
      for (const Lateness& lateness : pairs) values.push_back(lateness.*field);
      return median_of(std::move(values));
    };
    report_comparison(fmt::format("short reads in a round of {} ({} short) / 3 x alone + 50 ms", round.size(),
                                  std::ranges::count(is_short, true)),
                      {median_by(&Lateness::answered), median_by(&Lateness::allowed), median_by(&Lateness::ratio)}, 1);
  }

  /// The list of roots, with their counts, after the million assets have been shared among 40 roots of one mirror
  /// each, against the same counts in plain SQL.
  void report_root_list() {
    state().catalog_write.lock()->execute_batch(R"sql(
      INSERT INTO root_folders (id, volume_uuid, rel_path, display_name, last_scanned_at)
        WITH RECURSIVE more(id) AS (SELECT 5 UNION ALL SELECT id + 1 FROM more WHERE id < 40)
        SELECT id, IIF(id % 2 = 0, 'bench-1', 'bench-2'), 'Ordner ' || id, 'Ordner ' || id, 1 FROM more;
      INSERT OR IGNORE INTO root_folder_mirrors (root_id, volume_uuid, rel_path, is_primary)
        SELECT id, volume_uuid, rel_path, 1 FROM root_folders;
      UPDATE assets SET root_id = 1 + id / 400 % 40;
      DROP TABLE IF EXISTS sqlite_stat1;
      ANALYZE;)sql");
    constexpr const char* kPlainCounts = R"sql(
      SELECT root_id, COUNT(*) FROM assets INDEXED BY idx_assets_counts WHERE is_missing = 0 AND is_archived = 0
      GROUP BY root_id)sql";
    const auto count_plainly = [&] {
      std::map<RootId, std::int64_t> counts;
      for (Statement rows = reader_.prepare(kPlainCounts); rows.step();)
        counts[rows.get<RootId>(0)] = rows.get<std::int64_t>(1);
      return counts;
    };
    std::map<RootId, std::int64_t> listed;
    for (const Root& root : from_json<std::vector<Root>>(parse_json(call("list_root_folders", "{}"))))
      listed[root.id] = root.asset_count;
    if (listed != count_plainly()) fail("root list: the plain SQL counts otherwise");

    report_ratio("list of 40 roots with a million assets / plain SQL counting their assets", kRuns,
                 Timed{[&] { call("list_root_folders", "{}"); }, [&] { change_catalog(); }},
                 Timed{[&] { count_plainly(); }, [&] { change_catalog(); }}, 2);
  }

  /// One root of a million assets in about 5,000 folders: every asset moves to the first root, and every other one
  /// into a sub-folder of its folder. The yardstick counts a copy of the columns that the count reads, moved alike,
  /// through an index that holds them all in the order of the grouping; being on another table, the command cannot
  /// use it.
  void report_folder_tree() {
    state().catalog_write.lock()->execute_batch(R"sql(
      CREATE TABLE folder_rows AS SELECT id, root_id, rel_dir, is_archived, is_missing FROM assets;
      CREATE INDEX folder_rows_counts ON folder_rows(root_id, is_archived, rel_dir, is_missing)
        WHERE is_missing = 0;
      UPDATE assets SET root_id = 1, rel_dir = rel_dir || IIF(id % 2 = 0, '', '/Auswahl');
      UPDATE folder_rows SET root_id = 1, rel_dir = rel_dir || IIF(id % 2 = 0, '', '/Auswahl');
      DROP TABLE IF EXISTS sqlite_stat1;
      ANALYZE;)sql");
    constexpr const char* kPlainCounts = R"sql(
      SELECT rel_dir, COUNT(*) FROM folder_rows INDEXED BY folder_rows_counts
      WHERE root_id = 1 AND is_missing = 0 AND is_archived = 0
      GROUP BY rel_dir ORDER BY rel_dir COLLATE NOCASE, rel_dir)sql";
    const auto count_plainly = [&] {
      std::vector<std::pair<std::string, std::int64_t>> folders;
      for (Statement rows = reader_.prepare(kPlainCounts); rows.step();)
        rows.read_into(0, folders.emplace_back().first, folders.back().second);
      return folders;
    };
    const std::string args = R"({"rootId":1})";
    const JsonValue answer = parse_json(call("get_folder_nodes", args));
    std::vector<std::pair<std::string, std::int64_t>> shown;
    for (const JsonValue& node : answer.elements())
      shown.emplace_back(from_json<std::string>(node["rel_dir"]), from_json<std::int64_t>(node["asset_count"]));
    const auto plain = count_plainly();
    if (shown != plain) fail("folder tree: the plain SQL finds other folders");

    report_ratio(fmt::format("folder tree of a root with a million assets ({} folders) / plain SQL", plain.size()),
                 kRuns, Timed{[&] { call("get_folder_nodes", args); }, [&] { change_catalog(); }},
                 Timed{[&] { count_plainly(); }, [&] { change_catalog(); }}, 2);
  }

 private:
  void change_catalog() {
    state().catalog_write.lock()->execute("UPDATE assets SET mtime_epoch = mtime_epoch + 1 WHERE id = 1");
  }

  std::vector<AssetId> find_plainly(const PlainList& plain) {
    return reader_.query_values<AssetId>(fmt::format(kPlainIds, plain.from, plain.where), plain.parameters);
  }

  static std::span<const AssetId> first_page(std::span<const AssetId> ids) {
    return ids.first(std::min<std::size_t>(ids.size(), kPageSize));
  }

  void read_plainly(std::span<const AssetId> ids) {
    for (Statement rows = reader_.prepare(kPlainPage, {to_json(ids)}); rows.step();) {
      AssetId id;
      std::string rel_path, file_name, media_type, format_tag, mount_path, root_path;
      std::optional<std::string> color_label, pick_flag, stack_type;
      std::int64_t taken, width, height, rating, favorite, online, members;
      rows.read_into(0, id, rel_path, file_name, media_type, format_tag, taken, width, height, rating, color_label,
                     pick_flag, favorite, online, mount_path, root_path, stack_type, members);
    }
  }

  CatalogConnection reader_ = [&] {
    const auto db = state().catalog_write.lock();
    return open_read_connection(db->catalog_path(), db->cache_folder());
  }();
};

void run() {
  CatalogBench bench;
  bench.report_after_change("grid, first page", 4, "query_assets", grid_page({}));
  bench.report_after_change("grid, middle page", 4, "query_assets", grid_page({.offset = 450'000}));
  bench.report_after_change("grid, last pages", 4, "query_assets", grid_page({.offset = 899'000}));
  bench.report_repeated("grid, first page again", 0.25, "query_assets", grid_page({}));
  bench.report_repeated("grid, middle page again", 0.25, "query_assets", grid_page({.offset = 450'000}));

  const std::string folder(LargeCatalog::kFolder);
  bench.report_thousand(
      "folder", {.root_id = LargeCatalog::kFolderRoot, .rel_dir = folder},
      {"assets a INDEXED BY idx_assets_root_dir_taken",
       "a.root_id = ?1 AND a.rel_dir >= ?2 AND a.rel_dir < ?2 || '0' AND (a.rel_dir = ?2 OR a.rel_dir >= ?2 || '/')",
       {LargeCatalog::kFolderRoot, folder}});
  bench.report_thousand("album", {.album_id = LargeCatalog::kAlbum},
                        {"album_assets listed CROSS JOIN assets a ON a.id = listed.asset_id",
                         "listed.album_id = ?1",
                         {LargeCatalog::kAlbum}});
  bench.report_thousand("tag", {.tag_id = LargeCatalog::kTag},
                        {"asset_tags listed CROSS JOIN assets a ON a.id = listed.asset_id",
                         "listed.tag_id IN (SELECT id FROM tags WHERE id = ?1 OR full_path LIKE (SELECT full_path FROM "
                         "tags WHERE id = ?1) || ' > %')",
                         {LargeCatalog::kTag}});
  bench.report_thousand(
      "person", {.person_ids = std::vector{LargeCatalog::kPerson}},
      {"assets a", "a.id IN (SELECT asset_id FROM face_detections WHERE person_id = ?1)", {LargeCatalog::kPerson}});
  // A word is looked for in the search index, in tags' paths and in places, whose index is walked a name at a time.
  bench.report_thousand("word", {.search = std::string(LargeCatalog::kWord)},
                        {"assets a",
                         R"(a.id IN (
                           WITH RECURSIVE places(name) AS (
                             SELECT '' UNION ALL SELECT (SELECT MIN(location_label) FROM media_meta WHERE location_label > name)
                             FROM places WHERE name IS NOT NULL)
                           SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1
                           UNION ALL SELECT asset_id FROM asset_tags WHERE tag_id IN (SELECT id FROM tags WHERE full_path LIKE ?2)
                           UNION ALL SELECT asset_id FROM places CROSS JOIN media_meta ON location_label = name WHERE name LIKE ?2))",
                         {LargeCatalog::kWord, fmt::format("%{}%", LargeCatalog::kWord)}});
  // The first tiles of a word in every name must not wait for its million matches.
  bench.report_first_pages("first page of a broad search / of a search matching one folder", 3,
                           {.search = std::string(LargeCatalog::kEveryName)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a broad search for a longer word / of one matching a folder", 3,
                           {.search = std::string(LargeCatalog::kEveryCamera)},
                           {.search = std::string(LargeCatalog::kWord)});
  // Wherever the matches lie among the ids, and whatever the words.
  bench.report_first_pages(
      "first page of a broad search for a word far below the newest ids / of one matching a folder", 3,
      {.search = std::string(LargeCatalog::kOlderCamera)}, {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a broad search for two words / of one matching a folder", 3,
                           {.search = fmt::format("{} JPG", LargeCatalog::kOlderCamera)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a broad search for a word with an umlaut / of one matching a folder", 3,
                           {.search = std::string(LargeCatalog::kUmlautWord)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a search for a word far down the capture times / of one matching a folder", 3,
                           {.search = std::string(LargeCatalog::kFolderYear)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("the same for two words / of one matching a folder", 3,
                           {.search = fmt::format("{} {}", LargeCatalog::kOlderCamera, LargeCatalog::kFolderYear)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a broad search for a word that begins many terms / of one matching a folder",
                           3, {.search = std::string(LargeCatalog::kManyTermsWord)},
                           {.search = std::string(LargeCatalog::kWord)});
  bench.report_first_pages("first page of a broad search for one letter / of one matching a folder", 3,
                           {.search = std::string(LargeCatalog::kOneLetter)},
                           {.search = std::string(LargeCatalog::kWord)});

  bench.report_timeline("timeline buckets", "{}", "");
  bench.report_timeline("timeline buckets, images of three roots", R"({"rootIds":[1,2,4],"mediaType":"image"})",
                        " AND root_id IN (1, 2, 4) AND media_type = 'image'");
  bench.report_statistics();
  bench.report_reload_round();
  bench.report_after_change("on this day", 4, "get_on_this_day", R"({"windowDays":7})");
  bench.report_after_change("on this day, three roots", 4, "get_on_this_day", R"({"windowDays":7,"rootIds":[1,2,4]})");
  // Last, since they move the assets among the roots.
  bench.report_root_list();
  bench.report_folder_tree();
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main(grove::run);
}
