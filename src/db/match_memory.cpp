#include "db/match_memory.h"

#include <algorithm>

namespace grove {
namespace {

constexpr std::size_t kMaxEntries = 256;
/// 32 MB: four lists of a whole large library.
constexpr std::size_t kMaxIds = 4'000'000;
/// Room that is not used costs nothing, while growing to this size step by step takes as long as the query.
constexpr std::size_t kRoomForIds = 1 << 20;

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

const Matches& MatchMemory::recall(CatalogConnection& db, std::string_view description, const SqlParameters& parameters,
                                   const Finder& find) {
  // Before finding, so that a commit in between leaves an entry that looks older than it is, never newer.
  forget_if_changed(db);
  std::string key = key_of(description, parameters);
  if (const auto known = std::ranges::find(entries_, key, &Entry::key); known != entries_.end()) {
    entries_.splice(entries_.begin(), entries_, known);
  } else {
    entries_.push_front({std::move(key), find_in_spare_list(find)});
    forget_beyond_capacity();
  }
  return entries_.front().matches;
}

bool MatchMemory::knows(CatalogConnection& db, std::string_view description, const SqlParameters& parameters) {
  forget_if_changed(db);
  return std::ranges::find(entries_, key_of(description, parameters), &Entry::key) != entries_.end();
}

Matches MatchMemory::find_in_spare_list(const Finder& find) {
  Matches matches{.ids = std::exchange(spare_list_, {})};
  matches.ids.clear();
  matches.ids.reserve(kRoomForIds);
  find(matches);
  // A short list moves into memory of its own size.
  if (matches.ids.size() < matches.ids.capacity() / 2)
    spare_list_ = std::exchange(matches.ids, std::vector(matches.ids));
  return matches;
}

void MatchMemory::forget_if_changed(CatalogConnection& db) {
  const std::optional<CatalogVersion> version = catalog_version(db);
  if (version && version == version_) return;
  version_ = version;
  while (!entries_.empty()) forget_oldest();
}

void MatchMemory::forget_beyond_capacity() {
  std::size_t ids = 0;
  for (const Entry& entry : entries_) ids += entry.matches.ids.size();
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || ids > kMaxIds)) {
    ids -= entries_.back().matches.ids.size();
    forget_oldest();
  }
}

void MatchMemory::forget_oldest() {
  std::vector<AssetId>& ids = entries_.back().matches.ids;
  if (ids.capacity() > spare_list_.capacity()) spare_list_ = std::move(ids);
  entries_.pop_back();
}

}  // namespace grove
