#include "db/asset_query.h"

#include <algorithm>
#include <future>

#include "db/asset_query_condition.h"
#include "db/assets.h"
#include "db/match_memory.h"
#include "db/search_text.h"
#include "db/stack_covers.h"

namespace grove {
namespace {

constexpr std::int64_t kMaxPageSize = 1000;
/// Beyond these, the pages of a search by words come from the list of all its matches.
constexpr std::int64_t kWalkedMatches = 1000;
/// The newest entries of the search index that tell how broad a search is.
constexpr std::int64_t kProbedEntries = 1000;
/// A walk that seems to need more assets than these is left to the list of all matches; one that meets the most without
/// filling its page gives up.
constexpr std::int64_t kLikelyWalk = 2'500;
constexpr std::int64_t kMaxWalk = 10'000;
/// Sorting more matches than these takes longer than the longest walk, even one that gives up at its end.
constexpr std::int64_t kSortedLongerThanWalk = 8 * kMaxWalk;
/// Runs of entries, read at even steps across the words' ids, that tell about how many entries the index has. Each
/// spans a few folders, whose assets often all match.
constexpr std::int64_t kProbedRuns = 4;
constexpr std::int64_t kProbedRun = 1000;
/// Ids closer than this are looked up in the search index as one range: reading its entries costs less than a lookup.
constexpr std::int64_t kCloseIds = 512;
/// Matches closer than this are read as one run of rows: a lookup costs as much as reading a few rows.
constexpr std::int64_t kCloseRows = 8;
/// Matches whose capture times tell which of them are likely the newest.
constexpr std::int64_t kSampledIds = 64;
/// Matches whose ids lie farther apart than this are read in two halves at once.
constexpr std::int64_t kSplitSpan = 20'000;
/// A few assets more than the page holds, for the stacks and the assets that do not match.
constexpr std::int64_t kStretchMargin = 16;

void list_matches(CatalogConnection& db, const AssetCondition& condition, bool collapse_stacks, Matches& matches) {
  const std::string sql = fmt::format("SELECT a.id {} {}", condition.from_where(), kNewestFirst);
  for (Statement rows = db.prepare(sql, condition.parameters()); rows.step();)
    matches.ids.push_back(rows.get<AssetId>(0));
  if (collapse_stacks) keep_only_stack_covers(db, matches.ids);
  matches.total = std::ssize(matches.ids);
}

std::int64_t count_matches(CatalogConnection& db, const AssetCondition& condition) {
  return db.query_value<std::int64_t>("SELECT COUNT(*) " + condition.from_where(), condition.parameters()).value();
}

/// What a query's matches depend on.
struct MatchesAsked {
  AssetCondition condition;
  bool collapse_stacks = false;
  bool needs_ids = false;
  std::string description;
};

MatchesAsked matches_asked(CatalogConnection& db, const AssetQuery& query) {
  MatchesAsked asked{.condition = build_asset_condition(db, query), .collapse_stacks = query.collapse_stacks == true};
  asked.needs_ids = query.limit != 0 || asked.collapse_stacks;
  asked.description = fmt::format("{} {} {}", asked.needs_ids, asked.collapse_stacks, asked.condition.from_where());
  return asked;
}

const Matches& find_matches(CatalogConnection& db, const AssetQuery& query) {
  const auto [condition, collapse_stacks, needs_ids, description] = matches_asked(db, query);
  const auto find = [&](Matches& matches) {
    if (needs_ids) {
      list_matches(db, condition, collapse_stacks, matches);
    } else {
      matches.total = count_matches(db, condition);
    }
  };
  return with_prefix("Count-Query Fehler: ", [&]() -> const Matches& {
    return db.match_memory().recall(db, description, condition.parameters(), find);
  });
}

/// The search index's matches, ascending, where they are read once.
using GatheredMatches = std::optional<std::vector<AssetId>>;

GatheredMatches gather_matches(CatalogConnection& db, const WordSearch& search) {
  if (!search.gathers) return std::nullopt;
  return db.query_values<AssetId>("SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 ORDER BY rowid",
                                  {search.words});
}

/// How a walk through the grid that must meet `shown` matches of the words would fare.
enum class WalkOutlook {
  not_worth_it,
  likely,
  /// The words' newest entries lie far below the newest ids, but their assets may still be among the newest taken.
  to_be_seen,
};

/// The catalog counts ids up from 1 as assets come, so the span of the ids that the newest entries have says about how
/// many assets the words match, where those assets came last.
WalkOutlook walk_outlook(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                         std::int64_t newest, std::int64_t shown) {
  constexpr const char* kNewestEntries =
      "SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 ORDER BY rowid DESC LIMIT ?2";
  const std::vector<AssetId> newest_entries =
      gathered ? std::vector(gathered->end() - std::min(std::ssize(*gathered), kProbedEntries), gathered->end())
               : db.query_values<AssetId>(kNewestEntries, {search.words, kProbedEntries});
  const WalkOutlook unknown = search.others ? WalkOutlook::not_worth_it : WalkOutlook::to_be_seen;
  if (std::ssize(newest_entries) < kProbedEntries) return unknown;
  const std::int64_t oldest_probed = std::ranges::min(newest_entries).value;
  const double share = static_cast<double>(kProbedEntries) / static_cast<double>(newest - oldest_probed + 1);
  return static_cast<double>(shown) / share <= kLikelyWalk ? WalkOutlook::likely : WalkOutlook::to_be_seen;
}

/// Leaves in `ids` those that match the search, in their order.
void keep_matching(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                   std::vector<AssetId>& ids) {
  std::vector<AssetId> ascending = ids;
  std::ranges::sort(ascending);
  std::vector<std::array<std::int64_t, 2>> ranges;
  for (const AssetId id : ascending) {
    if (ranges.empty() || id.value - ranges.back()[1] > kCloseIds) ranges.push_back({id.value, id.value});
    ranges.back()[1] = id.value;
  }
  SqlParameters parameters{to_json(ids), to_json(ranges)};
  parameters.insert(parameters.end(), search.parameters.begin(), search.parameters.end());
  std::vector<AssetId> matching;
  if (!search.matching_ids.empty()) matching = db.query_values<AssetId>(search.matching_ids, parameters);
  const auto add_listed = [&](const std::vector<AssetId>& listed) {
    std::ranges::copy_if(ascending, std::back_inserter(matching),
                         [&](AssetId id) { return std::ranges::binary_search(listed, id); });
  };
  if (gathered) add_listed(*gathered);
  if (search.others) add_listed(*search.others);
  std::ranges::sort(matching);
  std::erase_if(ids, [&](AssetId id) { return !std::ranges::binary_search(matching, id); });
}

/// Whether the index has about `least` entries of the words or more, by the ids that runs of them take up at even steps
/// across the ids of all of them; exactly where they are gathered.
bool has_many_entries(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                      std::int64_t least) {
  if (gathered) return std::ssize(*gathered) >= least;
  constexpr const char* kEnd = "SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 ORDER BY rowid {} LIMIT 1";
  constexpr const char* kRun = R"(
    SELECT COUNT(*), MAX(rowid) FROM (
      SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 AND rowid >= ?2 ORDER BY rowid LIMIT ?3))";
  const std::optional<std::int64_t> first = db.query_value<std::int64_t>(fmt::format(kEnd, "ASC"), {search.words});
  const std::optional<std::int64_t> last = db.query_value<std::int64_t>(fmt::format(kEnd, "DESC"), {search.words});
  // The entries are no more than the ids between them.
  if (!first || !last || *last - *first + 1 < least) return false;
  const double step = static_cast<double>(*last - *first + 1) / kProbedRuns;
  double entries = 0;
  for (std::int64_t probe = 0; probe < kProbedRuns; ++probe) {
    // From the middle of each step: the first entry's folder says little about the others.
    const auto start = *first + static_cast<std::int64_t>((static_cast<double>(probe) + 0.5) * step);
    const auto [read, end] = db.query_row(kRun, {search.words, start, kProbedRun}, [](const Row& row) {
                                 return std::pair(row.get<std::int64_t>(0), row.get<std::optional<std::int64_t>>(1));
                               }).value();
    if (end) entries += static_cast<double>(read) / static_cast<double>(*end - start + 1) * step;
  }
  return entries >= static_cast<double>(least);
}

/// The first `shown` matches, newest first, from a walk through the grid that asks a stretch of assets at a time
/// whether they match. All of them if there are no more; none if the walk met too few, or where its outlook was to be
/// seen, meets them too seldom to fill the page in time, unless they are so many that sorting them would take longer.
std::optional<Matches> walk_to_matches(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                                       WalkOutlook outlook, bool collapse_stacks, std::int64_t shown) {
  const std::string sql = fmt::format("SELECT a.id {} {}", search.rest.from_where(), kNewestFirst);
  Statement rows = db.prepare(sql, search.rest.parameters());
  Matches found;
  bool more = true;
  // Each stretch that leaves the page short is twice as long as the one before.
  for (std::int64_t walked = 0, length = shown + kStretchMargin; more && std::ssize(found.ids) < shown; length *= 2) {
    if (walked == kMaxWalk) return std::nullopt;
    std::vector<AssetId> stretch;
    const std::int64_t end = std::min(length, kMaxWalk - walked);
    while (std::ssize(stretch) < end && (more = rows.step())) stretch.push_back(rows.get<AssetId>(0));
    walked += std::ssize(stretch);
    keep_matching(db, search, gathered, stretch);
    // A stack's cover stands for it whatever else is listed, so each stretch can be collapsed alone.
    if (collapse_stacks) keep_only_stack_covers(db, stretch);
    found.ids.insert(found.ids.end(), stretch.begin(), stretch.end());
    if (more && outlook == WalkOutlook::to_be_seen && std::ssize(found.ids) * kMaxWalk < shown * walked) {
      // Assets come in folders, and the first may hold none of the matches. Where these are many, walking on costs
      // less than sorting them, even if the walk gives up at its end. Tags and places that let many match say nothing.
      if (!search.others || !has_many_entries(db, search, gathered, kSortedLongerThanWalk - std::ssize(*search.others)))
        return std::nullopt;
      outlook = WalkOutlook::likely;
    }
  }
  found.total = more ? -1 : std::ssize(found.ids);
  return found;
}

/// The matches up to the end of the page from a walk, unless it would take longer to find them this way.
std::optional<Matches> walk_to_page(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                                    bool collapse_stacks, std::int64_t shown) {
  const std::int64_t newest = db.query_value<std::int64_t>("SELECT MAX(id) FROM assets").value_or(0);
  const WalkOutlook outlook = walk_outlook(db, search, gathered, newest, shown);
  if (outlook == WalkOutlook::not_worth_it) return std::nullopt;
  // Even where its matches are spread evenly, a walk meets too few of words that fewer assets than these match. One
  // whose outlook is to be seen finds that out itself, at its first stretch.
  if (outlook == WalkOutlook::likely && !has_entries(db, search, newest * shown / kMaxWalk)) return std::nullopt;
  return walk_to_matches(db, search, gathered, outlook, collapse_stacks, shown);
}

/// Ascending ids as runs `[first, last]` of close ids, and how many ids between them are not listed.
struct IdRuns {
  std::vector<std::array<std::int64_t, 2>> ranges;
  std::int64_t unlisted = 0;
};

IdRuns runs_of(const std::vector<AssetId>& ids) {
  IdRuns runs;
  for (const AssetId id : ids) {
    if (runs.ranges.empty() || id.value - runs.ranges.back()[1] > kCloseRows) {
      runs.ranges.push_back({id.value, id.value});
    } else {
      runs.unlisted += id.value - runs.ranges.back()[1] - 1;
    }
    runs.ranges.back()[1] = id.value;
  }
  return runs;
}

/// A match and where it lies in the grid's order.
struct Taken {
  std::int64_t at = 0;
  AssetId id;
  auto operator<=>(const Taken&) const = default;
};

/// Matches, newest first, and whether that is all of them.
using NewestMatches = std::pair<std::vector<Taken>, bool>;

/// The newest of the ascending `ids` that `condition` lets through, as far as `kept`. The rows of the runs are read
/// together, where looking each up would take longer, and only the newest kept.
NewestMatches newest_listed(CatalogConnection& db, const AssetCondition& condition, const std::vector<AssetId>& ids,
                            const IdRuns& runs, std::int64_t kept) {
  // The ids of the runs that are not listed may all come first.
  const std::int64_t most_read = kept + runs.unlisted;
  SqlParameters parameters = condition.parameters();
  parameters.emplace_back(to_json(runs.ranges));
  parameters.emplace_back(most_read);
  const std::string sql = fmt::format("SELECT a.taken_at_epoch, a.id {} {} LIMIT ?{}", condition.from_ranges_where(),
                                      kNewestFirst, parameters.size());
  std::vector<Taken> newest;
  std::int64_t read = 0;
  for (Statement rows = db.prepare(sql, parameters); rows.step(); ++read) {
    const Taken row{rows.get<std::int64_t>(0), rows.get<AssetId>(1)};
    if (std::ranges::binary_search(ids, row.id)) newest.push_back(row);
  }
  // Short of its limit, the statement has read every asset of the runs.
  const bool all = read < most_read && std::ssize(newest) <= kept;
  if (std::ssize(newest) > kept) newest.resize(kept);
  return {std::move(newest), all};
}

/// A capture time that about four times `kept` of the ascending `ids` reach, by a sample of them; none where they are
/// too few for it to spare much.
std::optional<std::int64_t> likely_cutoff(CatalogConnection& db, const AssetCondition& condition,
                                          const std::vector<AssetId>& ids, std::int64_t kept) {
  const std::int64_t listed = std::ssize(ids);
  if (listed <= 8 * kept) return std::nullopt;
  std::vector<std::array<std::int64_t, 2>> sampled;
  for (std::int64_t i = 0; i < kSampledIds; ++i) {
    const AssetId id = ids[i * listed / kSampledIds];
    sampled.push_back({id.value, id.value});
  }
  SqlParameters parameters = condition.parameters();
  parameters.emplace_back(to_json(sampled));
  std::vector<std::int64_t> taken =
      db.query_values<std::int64_t>("SELECT a.taken_at_epoch " + condition.from_ranges_where(), parameters);
  const std::int64_t rank = 4 * kept * kSampledIds / listed;
  if (rank >= std::ssize(taken)) return std::nullopt;
  std::ranges::nth_element(taken, taken.begin() + rank, std::greater());
  return taken[rank];
}

/// The first and the last of the ids that the words match, from the index, the gathered matches and `others`.
std::optional<std::array<std::int64_t, 2>> span_of_matches(CatalogConnection& db, const WordSearch& search,
                                                           const GatheredMatches& gathered,
                                                           const std::vector<AssetId>& others) {
  constexpr const char* kEnd = "SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 ORDER BY rowid {} LIMIT 1";
  std::vector<AssetId> ends = others.empty() ? std::vector<AssetId>() : std::vector{others.front(), others.back()};
  if (gathered && !gathered->empty()) {
    ends.insert(ends.end(), {gathered->front(), gathered->back()});
  } else if (!gathered) {
    for (const char* order : {"ASC", "DESC"}) {
      if (const auto end = db.query_value<AssetId>(fmt::format(kEnd, order), {search.words})) ends.push_back(*end);
    }
  }
  if (ends.empty()) return std::nullopt;
  return std::array{std::ranges::min(ends).value, std::ranges::max(ends).value};
}

/// The matches among the ids from `first` to `last`, newest first, as far as `kept`. Where they are many, only those
/// that a sample says are likely to be the newest are sorted; if fewer than `kept` of them reach it, all are.
NewestMatches newest_between(CatalogConnection& db, const WordSearch& search, const GatheredMatches& gathered,
                             const std::vector<AssetId>& others, std::array<std::int64_t, 2> span, std::int64_t kept) {
  constexpr const char* kBetween =
      "SELECT rowid FROM assets_fts WHERE assets_fts MATCH ?1 AND rowid BETWEEN ?2 AND ?3 ORDER BY rowid";
  const auto within = [&](const std::vector<AssetId>& listed) {
    return std::vector(std::ranges::lower_bound(listed, AssetId{span[0]}),
                       std::ranges::upper_bound(listed, AssetId{span[1]}));
  };
  std::vector<AssetId> ids =
      gathered ? within(*gathered) : db.query_values<AssetId>(kBetween, {search.words, span[0], span[1]});
  if (const std::vector<AssetId> more = within(others); !more.empty()) {
    ids.insert(ids.end(), more.begin(), more.end());
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
  }
  const IdRuns runs = runs_of(ids);
  if (const std::optional<std::int64_t> cutoff = likely_cutoff(db, search.rest, ids, kept)) {
    AssetCondition recent = search.rest;
    recent.add("a.taken_at_epoch >= {}", {*cutoff});
    NewestMatches newest = newest_listed(db, recent, ids, runs, kept);
    if (std::ssize(newest.first) == kept) return {std::move(newest.first), false};
  }
  return newest_listed(db, search.rest, ids, runs, kept);
}

/// The words' matches, newest first, as far as `kept`, and whether that is all of them, from the ids that the search
/// index and the tags and places list. Where their ids lie far apart, the two halves are read at once, the upper on a
/// connection beside this one (only this one sees the changes of its transaction).
std::pair<std::vector<AssetId>, bool> newest_of_matches(CatalogConnection& db, const WordSearch& search,
                                                        const GatheredMatches& gathered, std::int64_t kept) {
  std::vector<AssetId> others =
      search.others ? *search.others : db.query_values<AssetId>(search.others_ids, search.parameters);
  std::ranges::sort(others);
  others.erase(std::ranges::unique(others).begin(), others.end());
  const std::optional<std::array<std::int64_t, 2>> span = span_of_matches(db, search, gathered, others);
  if (!span) return {{}, true};

  const auto [first, last] = *span;
  NewestMatches lower, upper{{}, true};
  if (db.in_transaction() || last - first < kSplitSpan) {
    lower = newest_between(db, search, gathered, others, *span, kept);
  } else {
    const std::int64_t middle = first + (last - first) / 2;
    std::future<void> later = db.read_beside([&](CatalogConnection& beside) {
      upper = newest_between(beside, search, gathered, others, {middle + 1, last}, kept);
    });
    std::exception_ptr failure;
    try {
      lower = newest_between(db, search, gathered, others, {first, middle}, kept);
    } catch (...) {
      failure = std::current_exception();
    }
    // The upper half reads what this call holds.
    later.wait();
    if (failure) std::rethrow_exception(failure);
    later.get();
  }
  std::vector<Taken> both = std::move(lower.first);
  both.insert(both.end(), upper.first.begin(), upper.first.end());
  const bool all = lower.second && upper.second && std::ssize(both) <= kept;
  const auto end = std::ssize(both) <= kept ? both.end() : both.begin() + kept;
  std::ranges::partial_sort(both, end, std::greater());
  std::vector<AssetId> newest;
  std::ranges::transform(both.begin(), end, std::back_inserter(newest), &Taken::id);
  return {std::move(newest), all};
}

/// The first `shown` matches, newest first, by a sort that keeps no more of them than the page needs: where a walk
/// through the grid would meet them too late, because they are few or lie far down the capture times. All of them if
/// there are no more. Without the words apart, from the whole condition.
Matches sort_to_page(CatalogConnection& db, const MatchesAsked& whole, const std::optional<WordSearch>& search,
                     const GatheredMatches& gathered, std::int64_t shown) {
  const std::string sql = fmt::format("SELECT a.id {} {} LIMIT ?{}", whole.condition.from_where(), kNewestFirst,
                                      whole.condition.parameters().size() + 1);
  // Stacks hide some of the matches, and rarely most of them.
  for (std::int64_t kept = shown + shown / 4 + kStretchMargin;; kept *= 2) {
    Matches found;
    bool all = false;
    if (search) {
      std::tie(found.ids, all) = newest_of_matches(db, *search, gathered, kept);
    } else {
      SqlParameters parameters = whole.condition.parameters();
      parameters.emplace_back(kept);
      found.ids = db.query_values<AssetId>(sql, parameters);
      all = std::ssize(found.ids) < kept;
    }
    // As in a walk, the first matches can be collapsed alone.
    if (whole.collapse_stacks) keep_only_stack_covers(db, found.ids);
    found.total = all ? std::ssize(found.ids) : -1;
    if (all || std::ssize(found.ids) >= shown) return found;
  }
}

/// The matches of a search for words up to the end of the page, found without listing all of them, unless they are
/// known already.
std::optional<Matches> early_matches(CatalogConnection& db, const AssetQuery& query, std::int64_t shown) {
  if (shown > kWalkedMatches || searched_words(query.search.value_or("")).empty()) return std::nullopt;
  const MatchesAsked whole = matches_asked(db, query);
  if (db.match_memory().knows(db, whole.description, whole.condition.parameters())) return std::nullopt;
  return with_prefix("Count-Query Fehler: ", [&]() -> std::optional<Matches> {
    const std::optional<WordSearch> search = split_off_words(db, query);
    GatheredMatches gathered;
    if (search) {
      gathered = gather_matches(db, *search);
      if (std::optional<Matches> walked = walk_to_page(db, *search, gathered, whole.collapse_stacks, shown))
        return walked;
    }
    return sort_to_page(db, whole, search, gathered, shown);
  });
}

AssetPage page_of(CatalogConnection& db, const AssetQuery& query, const Matches& matches) {
  AssetPage page{.total = matches.total, .offset = std::max<std::int64_t>(query.offset, 0)};
  if (query.limit == 0) return page;

  const std::int64_t listed = std::ssize(matches.ids);
  const std::int64_t first = std::min(page.offset, listed);
  const std::int64_t last = std::min(first + std::clamp<std::int64_t>(query.limit, 1, kMaxPageSize), listed);
  page.items = select_assets_by_id(db, std::span(matches.ids).subspan(first, last - first));
  return page;
}

}  // namespace

AssetPage run_asset_query(CatalogConnection& db, const AssetQuery& query, PageTotal total) {
  if (total == PageTotal::may_follow && query.limit != 0 && query.offset < kWalkedMatches) {
    const std::int64_t shown =
        std::max<std::int64_t>(query.offset, 0) + std::clamp<std::int64_t>(query.limit, 1, kMaxPageSize);
    if (const std::optional<Matches> early = early_matches(db, query, shown)) return page_of(db, query, *early);
  }
  return page_of(db, query, find_matches(db, query));
}

}  // namespace grove
