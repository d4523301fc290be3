#include "db/match_memory.h"

#include <algorithm>

namespace grove {
namespace {

constexpr std::size_t kMaxEntries = 256;
/// 32 MB: four lists of a whole large library.
constexpr std::size_t kMaxIds = 4'000'000;

struct ValueSpeller {
  std::string operator()(std::monostate) const { return ""; }
  std::string operator()(Blob blob) const { return {reinterpret_cast<const char*>(blob.data()), blob.size()}; }
  std::string operator()(const auto& value) const { return fmt::format("{}", value); }
};

std::string key_of(std::string_view description, const SqlParameters& parameters) {
  std::string key(description);
  for (const SqlValue& value : parameters) {
    const std::string spelling = std::visit(ValueSpeller(), value.data);
    key += fmt::format("\n{} {} {}", value.data.index(), spelling.size(), spelling);
  }
  return key;
}

}  // namespace

std::shared_ptr<const Matches> MatchMemory::recall(CatalogConnection& db, std::string_view description,
                                                   const SqlParameters& parameters,
                                                   const std::function<Matches()>& find) {
  // A rollback would change the matches and leave the version as it is.
  if (db.in_transaction()) return std::make_shared<Matches>(find());

  // Before finding, so that a commit in between leaves an entry that looks older than it is, never newer.
  forget_if_changed(db);
  std::string key = key_of(description, parameters);
  if (const auto known = std::ranges::find(entries_, key, &Entry::key); known != entries_.end()) {
    entries_.splice(entries_.begin(), entries_, known);
  } else {
    entries_.push_front({std::move(key), std::make_shared<Matches>(find())});
    forget_beyond_capacity();
  }
  return entries_.front().matches;
}

void MatchMemory::forget_if_changed(CatalogConnection& db) {
  const std::pair version(db.query_value<std::int64_t>("PRAGMA data_version").value(),
                          db.query_value<std::int64_t>("SELECT total_changes()").value());
  if (std::exchange(version_, version) != version) entries_.clear();
}

void MatchMemory::forget_beyond_capacity() {
  std::size_t ids = 0;
  for (const Entry& entry : entries_) ids += entry.matches->ids.size();
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || ids > kMaxIds)) {
    ids -= entries_.back().matches->ids.size();
    entries_.pop_back();
  }
}

}  // namespace grove
