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
  /// As it is asked how many entries the words have at least: the same entries, or more.
  std::string counted_words;
  /// A word is longer than the prefixes that the index holds whole, and begins too many terms to ask for each. Each
  /// lookup would gather the entries of every term that it begins, so the index's matches are read once, all together.
  bool gathers = false;
  /// The assets that tags or places let match, ascending, unless they are many. Then the index's entries do not tell
  /// how soon a walk meets the matches, and each asset's tags and place are asked for.
  std::optional<std::vector<AssetId>> others;
  /// Lists those ids of the JSON array ?1 that the index matches, and tags or places where `others` are not listed, in
  /// no order; empty where nothing is asked. ?2 is a JSON array of ranges `[first, last]` that hold all of them, and
  /// the `parameters` follow. Where the index gathers, its own matches are left to the caller.
  std::string matching_ids;
  SqlParameters parameters;
  /// Lists the assets that tags or places let match, in no order, with the `parameters`, where `others` are not listed.
  std::string others_ids;
};

/// None unless every word of the search is one term of the search index, and the rest of the query walks the grid's
/// index: no album, whose rules may hold a search of their own, nor a narrower path.
std::optional<WordSearch> split_off_words(CatalogConnection& db, AssetQuery query);

/// Whether the index holds `least` entries of the words or more, or tags and places may let as many assets match.
bool has_entries(CatalogConnection& db, const WordSearch& search, std::int64_t least);

}  // namespace grove
