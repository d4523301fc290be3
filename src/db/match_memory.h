#pragma once

#include <functional>
#include <list>

#include "db/connection.h"

namespace grove {

/// What an asset query found.
struct Matches {
  std::int64_t total = 0;
  /// Newest first; empty if they were only counted.
  std::vector<AssetId> ids;
};

/// The matches of one connection's latest queries, kept until any connection changes the catalog.
class MatchMemory {
 public:
  /// Fills in matches that start out empty.
  using Finder = std::function<void(Matches&)>;

  /// What `find` found for this description and these parameters, which must say all that it depends on beside the
  /// catalog. The answer is valid until the next call.
  const Matches& recall(CatalogConnection& db, std::string_view description, const SqlParameters& parameters,
                        const Finder& find);

  /// Whether `recall` would answer without finding.
  bool knows(CatalogConnection& db, std::string_view description, const SqlParameters& parameters);

 private:
  struct Entry {
    std::string key;
    Matches matches;
  };

  Matches find_in_spare_list(const Finder& find);
  void forget_if_changed(CatalogConnection& db);
  void forget_beyond_capacity();
  void forget_oldest();

  std::optional<CatalogVersion> version_;
  /// The most recently used first.
  std::list<Entry> entries_;
  /// The largest list that was forgotten, for its memory: touching fresh megabytes can add a quarter to a query's time.
  std::vector<AssetId> spare_list_;
};

}  // namespace grove
