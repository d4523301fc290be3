#pragma once

#include "db/asset_condition.h"
#include "db/asset_filters.h"

namespace grove {

/// The condition that the query's filters ask for, with a smart album's rules merged in. An album or a tag that does
/// not exist, and rules that cannot be read, restrict nothing. `collapse_stacks` is no part of it.
AssetCondition build_asset_condition(CatalogConnection& db, AssetQuery query);

/// A search for words, which may match most of the catalog, apart from the rest of the query.
struct WordSearch {
  /// Of the query without its search, whose index is walked newest first.
  AssetCondition rest;
  /// As the search index is asked.
  std::string words;
  /// A word is longer than the prefixes that the index holds whole, and begins too many terms to ask for each. Each
  /// lookup would gather the entries of every term that it begins, so the index's matches are read once, all together.
  bool gathers = false;
  /// Tags or places let many assets match, and the index's entries do not tell how soon a walk meets them.
  bool many_others = false;
  /// Lists those ids of the JSON array ?1 that match, in no order. ?2 is a JSON array of ranges `[first, last]` that
  /// hold all of them, and the `parameters` follow. Where the index gathers, its own matches are left to the caller.
  std::string matching_ids;
  SqlParameters parameters;
};

/// None unless every word of the search is one term of the search index, and the rest of the query walks the grid's
/// index: no album, whose rules may hold a search of their own, nor a narrower path. None too where the index cannot
/// hold `least_entries` of the words beside the assets that tags and places let match.
std::optional<WordSearch> split_off_words(CatalogConnection& db, AssetQuery query, std::int64_t least_entries);

}  // namespace grove
