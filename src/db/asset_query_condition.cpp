#include "db/asset_query_condition.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "base/time.h"
#include "db/search_index.h"
#include "db/search_text.h"
#include "db/smart_albums.h"
#include "db/tags.h"

namespace grove {
namespace {

constexpr int kMaxArchiveDepth = 32;
constexpr int kEarliestYear = -262'143;
constexpr int kLatestYear = 262'142;
/// Up to here, looking each asset up in the table is quicker than a pass through the grid's index.
constexpr std::int64_t kSmallRootAssets = 20'000;

constexpr std::string_view kHasTagOrOneBelow = R"(a.id IN (
  SELECT asset_id FROM asset_tags
  WHERE tag_id IN (SELECT id FROM tags WHERE id = {} OR full_path LIKE {} ESCAPE '\')))";

constexpr std::string_view kShowsAllPersons = R"(a.id IN (
  SELECT f.asset_id FROM json_each({}) person CROSS JOIN face_detections f ON f.person_id = person.value
  GROUP BY f.asset_id HAVING COUNT(DISTINCT f.person_id) = {}))";

constexpr std::string_view kInArchiveSubtree = R"(a.archive_folder_id IN (
  WITH RECURSIVE subtree(id, depth) AS (
    SELECT {}, 0
    UNION SELECT f.id, depth + 1 FROM subtree JOIN archive_folders f ON f.parent_id = subtree.id WHERE depth < {})
  SELECT id FROM subtree))";

// A range, because LIKE ignores case. '0' is the character after '/'.
constexpr std::string_view kInFolderOrBelow =
    "a.rel_dir >= {0} AND a.rel_dir < {0} || '0' AND (+a.rel_dir = {0} OR +a.rel_dir >= {0} || '/')";

// `places` hops through the index from one name to the next, so that the pattern meets each place only once.
constexpr std::string_view kMatchesSearch = R"(a.id IN (
  WITH RECURSIVE places(name) AS (
    SELECT ''
    UNION ALL SELECT (SELECT MIN(location_label) FROM media_meta WHERE location_label > name)
    FROM places WHERE name IS NOT NULL)
  SELECT rowid FROM assets_fts WHERE assets_fts MATCH {0}
  UNION ALL SELECT asset_id FROM asset_tags WHERE tag_id IN (SELECT id FROM tags WHERE full_path LIKE {1} ESCAPE '\')
  UNION ALL SELECT asset_id FROM places CROSS JOIN media_meta ON location_label = name WHERE name LIKE {1} ESCAPE '\'))";

// Those ids of the JSON array ?1 that match `{}`.
constexpr std::string_view kMatchingIds = "SELECT value FROM json_each(?1) WHERE {}";
// The index's entries are read by the ranges of ids in ?2, which hold them all: a lookup costs as much as reading
// hundreds of entries, and a stretch of the grid often lies in a few folders, each a run of ids.
constexpr std::string_view kInIndexRanges = R"(
  value IN (SELECT f.rowid FROM json_each(?2) range CROSS JOIN assets_fts f
            WHERE assets_fts MATCH ?3 AND f.rowid BETWEEN range.value ->> 0 AND range.value ->> 1))";
// Each asset's tags and place, where tags or places let many assets match: listing those would take longer.
constexpr std::string_view kTaggedOrPlacedId = R"(
  EXISTS (SELECT 1 FROM asset_tags t CROSS JOIN tags g ON g.id = t.tag_id
          WHERE t.asset_id = value AND g.full_path LIKE ?4 ESCAPE '\')
  OR EXISTS (SELECT 1 FROM media_meta m WHERE m.asset_id = value AND m.location_label LIKE ?4 ESCAPE '\'))";
// The assets that tags or places let match, by the pattern ?2.
constexpr std::string_view kOthersIds = R"(
  WITH RECURSIVE places(name) AS (
    SELECT ''
    UNION ALL SELECT (SELECT MIN(location_label) FROM media_meta WHERE location_label > name)
    FROM places WHERE name IS NOT NULL)
  SELECT asset_id FROM asset_tags WHERE tag_id IN (SELECT id FROM tags WHERE full_path LIKE ?2 ESCAPE '\')
  UNION ALL SELECT asset_id FROM places CROSS JOIN media_meta ON location_label = name WHERE name LIKE ?2 ESCAPE '\')";
/// Beyond these, the assets that tags or places let match are not listed, but each asset's are asked for.
constexpr std::int64_t kListedOthers = 1'000;

/// A longer word that begins more terms than these, or a letter that begins more prefixes of two characters, is looked
/// up in the search index as a prefix.
constexpr std::size_t kMostTermsOfAWord = 16;
constexpr std::size_t kMostPrefixesOfALetter = 64;

/// Empty for an absent filter.
std::string_view trimmed(const std::optional<std::string>& filter) {
  return filter ? trim(*filter) : std::string_view();
}

std::string containing(std::string_view text) {
  return '%' + escape_like_pattern(text) + '%';
}

std::string_view without_outer_slashes(std::string_view path) {
  while (path.starts_with('/')) path.remove_prefix(1);
  while (path.ends_with('/')) path.remove_suffix(1);
  return path;
}

std::optional<Epoch> epoch_within_calendar(const CivilTime& time) {
  return time.year < kEarliestYear || time.year > kLatestYear ? std::nullopt : to_epoch(time);
}

std::string quoted_term(std::string_view term) {
  return fmt::format("\"{}\"", replace_all(term, "\"", "\"\""));
}

/// A word's term as the search index is asked for it most quickly: a prefix that it holds whole as such, a longer one
/// as the terms that it begins, each whole, and one letter as itself and the prefixes of two characters that it
/// begins. None where the term begins too many of them: the index then gathers the entries of all of them at each
/// lookup.
std::optional<std::string> quickest_lookup(CatalogConnection& db, const std::string& term) {
  const bool is_letter = first_characters(term, kShortestIndexedPrefix - 1) == term;
  if (!is_letter && first_characters(term, kLongestIndexedPrefix) == term) return quoted_term(term) + '*';
  std::optional<std::vector<std::string>> asked =
      is_letter ? index_term_prefixes(db, term, kShortestIndexedPrefix, kMostPrefixesOfALetter)
                : index_terms_beginning(db, term, kMostTermsOfAWord);
  if (!asked) return std::nullopt;
  if (asked->empty()) return quoted_term(term) + '*';
  std::ranges::transform(*asked, asked->begin(), [&](const std::string& one) {
    return is_letter && one != term ? quoted_term(one) + '*' : quoted_term(one);
  });
  return fmt::format("({})", join(*asked, " OR "));
}

class ConditionBuilder {
 public:
  ConditionBuilder(CatalogConnection& db, AssetQuery query) : db_(db), query_(std::move(query)) {}

  AssetCondition build() && {
    // First, because a smart album changes what the other steps see.
    add_album();
    add_tag();
    add_persons();
    add_search();
    add_roots_and_folder();
    condition_.add_media_type(query_.media_type);
    add_archive();
    add_marks();
    add_years();
    add_file_properties();
    return std::move(condition_);
  }

 private:
  void narrow(AccessPath path, std::string_view piece, const SqlParameters& values = {}) {
    condition_.add(piece, values);
    condition_.allow(path);
  }

  void add_album() {
    if (!query_.album_id) return;
    const auto album = db_.query_row(
        "SELECT is_smart, smart_rules_json FROM albums WHERE id = ?1", {query_.album_id},
        [](const Row& row) { return std::pair(row.get<bool>(0), row.get<std::optional<std::string>>(1)); });
    if (!album) return;
    if (!album->first) {
      narrow(AccessPath::listed_ids, "a.id IN (SELECT asset_id FROM album_assets WHERE album_id = {})",
             {query_.album_id});
    } else if (const auto rules =
                   ignoring_failure([&] { return parse_smart_album_rules(album->second.value_or("")); })) {
      apply_rules(*rules);
    }
  }

  void apply_rules(const SmartAlbumRules& rules) {
    query_ = merge_smart_album_rules(std::move(query_), rules);
    const std::string_view tag_path = trimmed(rules.tag_full_path);
    if (query_.tag_id || tag_path.empty()) return;
    ignoring_failure([&] { query_.tag_id = find_tag_id(db_, tag_path); });
    if (!query_.tag_id) condition_.add("1 = 0");
  }

  void add_tag() {
    if (!query_.tag_id) return;
    std::optional<std::string> path;
    ignoring_failure(
        [&] { path = db_.query_value<std::string>("SELECT full_path FROM tags WHERE id = ?1", {query_.tag_id}); });
    if (!path) return;
    const std::string below = fmt::format("{}{}%", escape_like_pattern(*path), kTagLevelSeparator);
    narrow(AccessPath::listed_ids, kHasTagOrOneBelow, {query_.tag_id, below});
  }

  void add_persons() {
    if (!query_.person_ids || query_.person_ids->empty()) return;
    const std::set persons(query_.person_ids->begin(), query_.person_ids->end());
    narrow(AccessPath::listed_ids, kShowsAllPersons, {to_json(persons), persons.size()});
  }

  void add_search() {
    const std::string_view search = trimmed(query_.search);
    const std::string words = full_text_query(search);
    if (!words.empty()) narrow(AccessPath::listed_ids, kMatchesSearch, {words, containing(search)});
  }

  void add_roots_and_folder() {
    condition_.add_roots(query_.root_id, query_.root_ids);
    const std::string_view folder = query_.rel_dir ? without_outer_slashes(*query_.rel_dir) : "";
    if (query_.rel_dir && query_.include_subdirs == false) {
      narrow(AccessPath::folder, "a.rel_dir = {}", {folder});
    } else if (!folder.empty()) {
      narrow(AccessPath::folder, kInFolderOrBelow, {folder});
    } else if (has_small_roots()) {
      condition_.allow(AccessPath::small_roots);
    }
  }

  bool has_small_roots() {
    if (!query_.root_id && !query_.root_ids) return false;
    AssetCondition roots;
    roots.add_roots(query_.root_id, query_.root_ids);
    roots.allow(AccessPath::small_roots);
    const std::string sql = fmt::format("SELECT 1 {} LIMIT 1 OFFSET {}", roots.from_where(), kSmallRootAssets);
    return !db_.prepare(sql, roots.parameters()).step();
  }

  void add_archive() {
    if (query_.archived_mode == "only") {
      condition_.add("a.is_archived = 1");
    } else if (query_.archived_mode != "include") {
      condition_.add("a.is_archived = 0");
    }
    if (query_.archive_folder_id)
      narrow(AccessPath::archive_folder, kInArchiveSubtree, {query_.archive_folder_id, kMaxArchiveDepth});
  }

  void add_marks() {
    // The index on ratings is partial, and usable only with its own condition spelled out.
    if (query_.min_rating > 0) narrow(AccessPath::rating, "a.rating >= {} AND a.rating > 0", {query_.min_rating});
    if (query_.favorites_only == true) narrow(AccessPath::favorites, "a.is_favorite = 1");
    if (query_.crops_only == true) narrow(AccessPath::crops, "a.is_crop = 1");
    if (const auto label = trimmed(query_.color_label); !label.empty())
      narrow(AccessPath::color_label, "a.color_label = {}", {label});
    if (query_.pick_flag == "pick" || query_.pick_flag == "reject")
      narrow(AccessPath::pick_flag, "a.pick_flag = {}", {query_.pick_flag});
    if (query_.pick_flag == "unflagged") condition_.add("a.pick_flag IS NULL");
  }

  void add_years() {
    if (const auto start = query_.year_from ? epoch_within_calendar({*query_.year_from}) : std::nullopt)
      condition_.add("a.taken_at_epoch >= {}", {start});
    if (const auto end = query_.year_to ? epoch_within_calendar({*query_.year_to, 12, 31, 23, 59, 59}) : std::nullopt)
      condition_.add("a.taken_at_epoch <= {}", {end});
  }

  void add_file_properties() {
    if (const auto format = trimmed(query_.format_tag); !format.empty())
      condition_.add("a.format_tag = {}", {to_upper(format)});
    if (const auto camera = trimmed(query_.camera_filter); !camera.empty()) {
      condition_.add_on_metadata(R"((m.camera_model LIKE {0} ESCAPE '\' OR m.camera_make LIKE {0} ESCAPE '\'))",
                                 {containing(camera)});
    }
    if (const auto lens = trimmed(query_.lens_filter); !lens.empty())
      condition_.add_on_metadata(R"(m.lens_model LIKE {} ESCAPE '\')", {containing(lens)});
    if (query_.orientation == "square") condition_.add_on_metadata("m.width > 0 AND m.height = m.width");
    if (query_.orientation == "portrait") condition_.add_on_metadata("m.width > 0 AND m.height > m.width");
    if (query_.orientation == "landscape") condition_.add_on_metadata("m.height > 0 AND m.width > m.height");
    if (query_.has_gps == true) condition_.add_on_metadata("m.lat IS NOT NULL AND m.lon IS NOT NULL");
  }

  CatalogConnection& db_;
  AssetQuery query_;
  AssetCondition condition_;
};

/// How a walk asks the search index for the words, which match what `full_text_query` matches.
struct WalkedWords {
  std::string query;
  bool gathers = false;
  std::string counted;
};

/// None unless each word is one term of the index that `index_term_of` knows. Each word is asked as `quickest_lookup`
/// has it, or as a prefix whose entries are gathered.
std::optional<WalkedWords> walked_words(CatalogConnection& db, std::string_view search) {
  WalkedWords walked;
  std::vector<std::string> parts, counted;
  for (const std::string& word : searched_words(search)) {
    std::optional<std::string> term = index_term_of(word);
    if (!term) return std::nullopt;
    const std::optional<std::string> part = quickest_lookup(db, *term);
    walked.gathers = walked.gathers || !part;
    parts.push_back(part.value_or(quoted_term(*term) + '*'));
    // The prefix that the index holds whole holds the word's entries, and is quicker to count where they are gathered.
    const std::string_view held = first_characters(*term, kLongestIndexedPrefix);
    counted.push_back(part || held == *term ? parts.back() : quoted_term(held) + '*');
  }
  if (parts.empty()) return std::nullopt;
  walked.query = join(parts, " AND ");
  walked.counted = join(counted, " AND ");
  return walked;
}

/// The assets that a tag or a place of theirs lets match the search, ascending; none if they are many.
std::optional<std::vector<AssetId>> listed_others(CatalogConnection& db, std::string_view search) {
  const std::string listed = fmt::format("SELECT * FROM ({}) LIMIT ?3", kOthersIds);
  std::vector<AssetId> others = db.query_values<AssetId>(listed, {std::nullopt, containing(search), kListedOthers});
  if (std::ssize(others) == kListedOthers) return std::nullopt;
  std::ranges::sort(others);
  others.erase(std::ranges::unique(others).begin(), others.end());
  return others;
}

}  // namespace

AssetCondition build_asset_condition(CatalogConnection& db, AssetQuery query) {
  return ConditionBuilder(db, std::move(query)).build();
}

std::optional<WordSearch> split_off_words(CatalogConnection& db, AssetQuery query) {
  const std::string_view search = trimmed(query.search);
  // Without a choice between archived and not, the grid's index gives no order, and every asset would be sorted first.
  if (query.album_id || query.archived_mode == "include") return std::nullopt;
  std::optional<WalkedWords> walked = walked_words(db, search);
  if (!walked) return std::nullopt;
  // Where they are few, they are listed once for the whole walk or sort.
  std::optional<std::vector<AssetId>> others = listed_others(db, search);
  WordSearch split{.words = std::move(walked->query),
                   .counted_words = std::move(walked->counted),
                   .gathers = walked->gathers,
                   .others = std::move(others)};
  if (split.others) {
    split.parameters = {split.words};
    if (!split.gathers) split.matching_ids = fmt::format(kMatchingIds, kInIndexRanges);
  } else {
    split.parameters = {split.words, containing(search)};
    split.others_ids = std::string(kOthersIds);
    split.matching_ids =
        fmt::format(kMatchingIds, split.gathers ? std::string(kTaggedOrPlacedId)
                                                : fmt::format("{} OR {}", kInIndexRanges, kTaggedOrPlacedId));
  }
  query.search.reset();
  split.rest = build_asset_condition(db, std::move(query));
  if (split.rest.path() != AccessPath::newest_first) return std::nullopt;
  return split;
}

bool has_entries(CatalogConnection& db, const WordSearch& search, std::int64_t least) {
  constexpr const char* kHasEntries =
      "SELECT COUNT(*) FROM (SELECT 1 FROM assets_fts WHERE assets_fts MATCH ?1 LIMIT ?2)";
  return !search.others || db.query_value<std::int64_t>(kHasEntries, {search.counted_words, least}) >= least;
}

}  // namespace grove
