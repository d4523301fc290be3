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
  /// What `find` answered for this description and these parameters, which must say all that it depends on beside the
  /// catalog.
  std::shared_ptr<const Matches> recall(CatalogConnection& db, std::string_view description,
                                        const SqlParameters& parameters, const std::function<Matches()>& find);

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const Matches> matches;
  };

  void forget_if_changed(CatalogConnection& db);
  void forget_beyond_capacity();

  /// Counts the commits of other connections, and the rows that this one has changed.
  std::pair<std::int64_t, std::int64_t> version_;
  /// The most recently used first.
  std::list<Entry> entries_;
};

}  // namespace grove
