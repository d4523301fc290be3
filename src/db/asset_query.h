#pragma once

#include "db/asset_filters.h"
#include "db/assets.h"

namespace grove {

struct AssetPage {
  std::vector<Asset> items;
  /// Of all pages.
  std::int64_t total = 0;
  std::int64_t offset = 0;
};
JSON_RECORD(AssetPage, items, total, offset);

/// Whether a page may come before its total.
enum class PageTotal { required, may_follow };

/// One page of the present assets that match, newest first: at most 1000, or none and only the count with a `limit` of
/// 0. The matches are remembered while the catalog is unchanged, so only the first page of a list pays for finding
/// them. Where the total may follow, the first pages of a search for words, which may match nearly every asset, are
/// found without listing all matches: `total` is then -1, for a query with a `limit` of 0 to count. Touches no
/// file: `check_files_on_disk` comes afterwards.
AssetPage run_asset_query(CatalogConnection& db, const AssetQuery& query, PageTotal total = PageTotal::required);

}  // namespace grove
