/*
 * Answers two questions about when assets were taken: how many fall in each month, and which ones
 * were taken around a given date in earlier years. The months come from one grouped query. For the
 * date, `oldest_year` sets how far back to go, `anniversary` finds the day in each year, and
 * `assets_around` fetches what lies near it.
 */
#include "db/timeline.h"

#include <algorithm>

#include "db/asset_condition.h"

namespace grove {
namespace {

constexpr int kMaxWindowDays = 7;
constexpr int kAssetsPerYear = 24;

std::optional<int> oldest_year(CatalogConnection& db, const std::optional<std::vector<RootId>>& root_ids) {
  AssetCondition dated;
  dated.add_roots(std::nullopt, root_ids);
  // 0 is no date; scans of old prints lie before 1970.
  dated.add("a.taken_at_epoch <> 0");
  const std::string sql =
      "SELECT MIN(a.taken_at_epoch) " + dated.from_where(root_ids ? "idx_assets_root_taken_at" : "idx_assets_taken_at");
  // MIN over no rows still gives one row, holding NULL. So the outer optional is filled, and the
  // inner one tells whether there is a dated asset.
  const auto oldest = db.query_value<std::optional<Epoch>>(sql, dated.parameters()).value();
  if (!oldest) return std::nullopt;
  return to_utc(*oldest).value_or(CivilTime()).year;
}

/// Midnight of the request's date in `year`.
std::optional<Epoch> anniversary(const OnThisDayRequest& request, int year) {
  // The request's numbers are unsigned, and one too large for an int would turn negative in the
  // cast.
  if (!std::in_range<int>(request.month) || !std::in_range<int>(request.day)) return std::nullopt;
  const int month = static_cast<int>(request.month);
  const int day = static_cast<int>(request.day);
  const auto exact = to_epoch({year, month, day});
  // 29 February becomes the 28th in 2023. Only one day is tried, so 31 February gives no date and
  // the year is passed over.
  return exact ? exact : to_epoch({year, month, std::max(day - 1, 1)});
}

std::vector<Asset> assets_around(CatalogConnection& db, const OnThisDayRequest& request, Epoch midnight) {
  const Epoch window = std::clamp(request.window_days, 0, kMaxWindowDays) * kSecondsPerDay;
  AssetCondition around;
  around.add("a.is_archived = 0");
  around.add_roots(std::nullopt, request.root_ids);
  // The upper end is excluded and lies one day further on, to take in the date itself: a window of
  // 1 covers three whole days.
  around.add("a.taken_at_epoch >= {} AND a.taken_at_epoch < {}",
             {midnight - window, midnight + window + kSecondsPerDay});
  const std::string sql = fmt::format("SELECT a.id {} {} LIMIT {}", around.from_where(), kNewestFirst, kAssetsPerYear);
  return select_assets_by_id(db, db.query_values<AssetId>(sql, around.parameters()));
}

}  // namespace

std::vector<TimelineBucket> fetch_timeline_buckets(CatalogConnection& db, std::optional<RootId> root_id,
                                                   const std::optional<std::vector<RootId>>& root_ids,
                                                   const std::optional<std::string>& media_type) {
  AssetCondition condition;
  condition.add("a.is_archived = 0 AND a.taken_ym IS NOT NULL");
  condition.add_roots(root_id, root_ids);
  condition.add_media_type(media_type);
  // `taken_ym` packs year and month into one number: 202403 splits into 2024 and 3.
  const std::string sql =
      fmt::format("SELECT a.taken_ym / 100, a.taken_ym % 100, COUNT(*) {} GROUP BY a.taken_ym ORDER BY a.taken_ym DESC",
                  condition.from_where("idx_assets_timeline"));

  // The running sum relies on the rows coming newest first. Months with 5, 3 and 4 assets get the
  // offsets 0, 5 and 8.
  std::int64_t newer_assets = 0;
  return db.query_rows(sql, condition.parameters(), [&](const Row& row) {
    TimelineBucket bucket{.offset = newer_assets};
    row.read_into(0, bucket.year, bucket.month, bucket.count);
    newer_assets += bucket.count;
    return bucket;
  });
}

std::vector<OnThisDayGroup> fetch_on_this_day(CatalogConnection& db, const OnThisDayRequest& request) {
  std::vector<OnThisDayGroup> groups;
  const std::optional<int> oldest = oldest_year(db, request.root_ids);
  if (!oldest || *oldest >= request.current_year) return groups;

  // Runs one search per year, from last year down to the oldest, which gives the groups their
  // order.
  for (int year = request.current_year - 1; year >= *oldest; --year) {
    const std::optional<Epoch> midnight = anniversary(request, year);
    if (!midnight) continue;
    std::vector<Asset> items = assets_around(db, request, *midnight);
    if (!items.empty()) groups.push_back({year, request.current_year - year, std::move(items)});
  }
  return groups;
}

}  // namespace grove
