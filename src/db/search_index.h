#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

// The full-text index is contentless: an entry can only be removed with the values it was added with. So a change of an
// asset's name, path, format or camera is: `reindex_asset_fts`, the change, `insert_asset_fts_row`, in one transaction.

namespace grove {

/// Prefixes of two to four characters are indexed whole, as `kSearchIndexCreation` says. A short word may match most
/// of a library, and its matches are then read one by one as they are needed, instead of all gathered first from every
/// word that it begins ("DSC0" begins every name of a camera's, 10,000 terms).
inline constexpr std::size_t kShortestIndexedPrefix = 2;
inline constexpr std::size_t kLongestIndexedPrefix = 4;
inline constexpr std::string_view kIndexedPrefixes = "prefix='2 3 4'";

/// Whoever deletes an asset removes its entry: a virtual table has no foreign key. `index_term_of` folds a word as its
/// tokenizer does.
inline constexpr const char* kSearchIndexCreation = R"sql(
CREATE VIRTUAL TABLE IF NOT EXISTS assets_fts USING fts5(
  file_name, rel_path, camera_model, format_tag, content='', tokenize='unicode61 remove_diacritics 2',
  prefix='2 3 4'
))sql";
static_assert(std::string_view(kSearchIndexCreation).find(kIndexedPrefixes) != std::string_view::npos);

/// The terms that one connection's lookups found, kept while the index stays as it was: seeking past a term that many
/// entries hold reads every page of them ("canon" in 800,000: 3 ms, again at each word typed after it).
class TermMemory {
 public:
  /// The first term of the index at or after `from`; none if there is none.
  std::optional<std::string> next_term(CatalogConnection& db, const std::string& from);

 private:
  /// The index's structure, which lists its segments: an entry is only ever added in a new one, so the terms stay as
  /// they were while it does. One removed in place could leave a term here that matches nothing.
  std::string structure_;
  std::map<std::string, std::optional<std::string>> next_terms_;
};

/// Lets the connection list the index's terms, in its own temporary schema. For the opening of every connection, before
/// it is made read-only.
void prepare_term_lookups(CatalogConnection& db);

/// The first `count` characters of a term of the index.
std::string_view first_characters(std::string_view term, std::size_t count);

/// The terms of the index that begin with `prefix`, in order; none if there are more than `most`. A prefix longer than
/// those the index holds whole is looked up faster as these terms, each whole: the index would gather the entries of
/// them all at every lookup.
std::optional<std::vector<std::string>> index_terms_beginning(CatalogConnection& db, std::string_view prefix,
                                                              std::size_t most);

/// The same, each term cut to its first `characters` characters, once each. Where the index holds the prefixes of that
/// length whole, these ask it for the terms that `prefix` begins quickly: a shorter one for itself, each other for the
/// terms that it begins.
std::optional<std::vector<std::string>> index_term_prefixes(CatalogConnection& db, std::string_view prefix,
                                                            std::size_t characters, std::size_t most);

/// Merges the index into one segment, after entries were added in bulk: left as one large transaction writes them,
/// the next few thousand changes of single entries each paid for merging them, at several times their own cost (a move
/// of 1,000 photos at a million assets took twice as long). Some seconds for a million entries.
inline constexpr const char* kSettleSearchIndex = "INSERT INTO assets_fts (assets_fts) VALUES ('optimize')";

/// Removes the asset's entry, by the values that its rows hold now. Never fails.
void reindex_asset_fts(CatalogConnection& db, AssetId id);

/// The same for all assets of a root.
void remove_root_from_fts(CatalogConnection& db, RootId root);

/// Adds the asset's entry, with the values that its rows hold now.
void insert_asset_fts_row(CatalogConnection& db, AssetId id);

/// Earlier versions left the camera's make out of the entries, which then cannot be removed. This makes the index anew
/// where that is so, once for each catalog, in one transaction: for a million assets, some seconds. For the opening
/// of a catalog, before any entry changes.
void bring_search_index_up_to_date(CatalogConnection& db);

/// The same where the index holds other prefixes, or none: a search still finds what it found, more slowly. For the
/// start-up's work, once the window shows: for a million assets, ten seconds or more.
void index_search_prefixes(CatalogConnection& db);

}  // namespace grove
