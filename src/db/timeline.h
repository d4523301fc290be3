#pragma once

#include "db/assets.h"

namespace grove {

/// A month, in UTC, that holds assets.
struct TimelineBucket {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int64_t count = 0;
  /// Where the month begins in the newest-first list.
  std::int64_t offset = 0;
};
JSON_RECORD(TimelineBucket, year, month, count, offset);

/// The months of the assets that are neither missing nor archived, newest first. The filters are those of `AssetQuery`.
std::vector<TimelineBucket> fetch_timeline_buckets(CatalogConnection& db, std::optional<RootId> root_id,
                                                   const std::optional<std::vector<RootId>>& root_ids,
                                                   const std::optional<std::string>& media_type);

struct OnThisDayGroup {
  std::int32_t year = 0;
  std::int32_t years_ago = 0;
  /// The newest 24 at most.
  std::vector<Asset> items;
};
JSON_RECORD(OnThisDayGroup, year, years_ago, items);

struct OnThisDayRequest {
  /// In a year that lacks this date, the day before it counts.
  std::uint32_t month = 1;
  std::uint32_t day = 1;
  std::int32_t current_year = 0;
  /// So many days before and after the date count too; kept between 0 and 7.
  std::int32_t window_days = 0;
  std::optional<std::vector<RootId>> root_ids;
};

/// One group for each earlier year that has assets around the date, newest year first. Touches no file.
std::vector<OnThisDayGroup> fetch_on_this_day(CatalogConnection& db, const OnThisDayRequest& request);

}  // namespace grove
