/*
 * Registers the commands that read the library: pages of assets, details, statistics, the timeline
 * and the map. Some open a reader of their own, others borrow a shared connection. Where a command
 * returns a list of assets, it fetches them under the lock and checks their files on disk
 * afterwards, so a slow drive does not keep the connection from others.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "db/asset_query.h"
#include "db/library_stats.h"
#include "db/map_queries.h"
#include "db/timeline.h"
#include "media/ffmpeg.h"

namespace grove {
namespace {

// Applies only when the map command comes without a limit; a limit that is given is passed on
// unchanged.
constexpr std::int64_t kDefaultAssetsInBox = 200;

using RootIds = std::optional<std::vector<RootId>>;

void add_timeline_commands(CommandTable& table) {
  const auto buckets = [](AppState& app, std::optional<RootId> root_id, const RootIds& root_ids,
                          const std::optional<std::string>& media_type) {
    CatalogConnection db = app.open_reader();
    return fetch_timeline_buckets(db, root_id, root_ids, media_type);
  };
  table.query("get_timeline_buckets", {"rootId", "rootIds", "mediaType"}, buckets).on_fault("");

  const auto memories = [](AppState& app, std::optional<std::uint32_t> month, std::optional<std::uint32_t> day,
                           std::optional<std::int32_t> window_days, const RootIds& root_ids) {
    // The local date decides what today is. Month and day are filled in separately: on 14 May, a
    // call with only day 3 asks for 3 May. The year is taken from today even when both are given.
    const CivilTime today = to_local_time(now_epoch()).value();
    auto groups = fetch_on_this_day(*app.catalog_read.lock(), {.month = month.value_or(today.month),
                                                               .day = day.value_or(today.day),
                                                               .current_year = today.year,
                                                               .window_days = window_days.value_or(0),
                                                               .root_ids = root_ids});
    // The lock was a temporary of the fetch statement and is gone by now. Keeping it in a variable
    // would hold the connection through the disk checks.
    for (OnThisDayGroup& group : groups) check_files_on_disk(group.items);
    return groups;
  };
  table.query("get_on_this_day", {"month", "day", "windowDays", "rootIds"}, memories).on_fault("");
}

void add_map_commands(CommandTable& table) {
  const auto assets = [](AppState& app, double south, double north, double west, double east,
                         std::optional<std::int64_t> limit) {
    // The box takes its edges in the order south, north, west, east, matching minLat, maxLat,
    // minLon, maxLon below. All are plain doubles, so the compiler would not notice a swap.
    auto found = fetch_gps_assets_in_box(*app.catalog_read.lock(), {south, north, west, east},
                                         limit.value_or(kDefaultAssetsInBox));
    check_files_on_disk(found);
    return found;
  };
  table.query("query_gps_assets_in_box", {"minLat", "maxLat", "minLon", "maxLon", "limit"}, assets).on_fault("");

  const auto clusters = [](AppState& app, double south, double north, double west, double east, double grid_deg) {
    return fetch_gps_clusters(app.catalog_read, {south, north, west, east}, grid_deg);
  };
  table.query("query_gps_clusters", {"minLat", "maxLat", "minLon", "maxLon", "gridDeg"}, clusters).on_fault("");
}

}  // namespace

void add_query_commands(CommandTable& table) {
  const auto assets = [](AppState& app, const AssetQuery& query, std::optional<bool> total_later) {
    // An optional equals true only when it holds true, so a missing totalLater and an explicit
    // false both require the total along with the page.
    const PageTotal total = total_later == true ? PageTotal::may_follow : PageTotal::required;
    AssetPage page = run_asset_query(*app.catalog_read.lock(), query, total);
    check_files_on_disk(page.items);
    return page;
  };
  table.query("query_assets", {"query", "totalLater"}, assets).on_fault("");

  const auto detail = [](AppState& app, AssetId id) { return fetch_asset_detail(app.catalog_brief, id); };
  table.brief("get_asset_detail", {"assetId"}, detail).on_fault("");

  table.query("get_library_stats", {}, [](AppState& app) {
    // The first call runs ffmpeg, which must not hold up the grid.
    const bool ffmpeg_available = check_ffmpeg_available();
    // Opened only after the ffmpeg check, so that no reader stands open while that runs.
    CatalogConnection db = app.open_reader();
    return fetch_library_stats(db, ffmpeg_available);
  });

  add_timeline_commands(table);
  add_map_commands(table);
}

}  // namespace grove
