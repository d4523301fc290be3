#include "ai/tokenizer/bpe_model.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <numeric>
#include <queue>

#include "base/text.h"
#include "base/worker_pool.h"

namespace grove {
namespace {

JsonValue setting(const JsonDocument& file, std::string_view name) {
  return file.at(fmt::format("/model/{}", name));
}

/// Answers the file, unless its model asks for more than plain byte-pair encoding.
const JsonDocument& with_plain_model(const JsonDocument& file) {
  const JsonValue type = setting(file, "type");
  if (!type.is_null() && text_of(type) != "BPE") refuse_setting("model", type);
  for (const char* name : {"dropout", "ignore_merges", "continuing_subword_prefix", "end_of_word_suffix"}) {
    const JsonValue value = setting(file, name);
    constexpr std::array kOff = {"null", "false", "0", "0.0", R"("")"};
    if (std::ranges::find(kOff, to_json(value)) == kOff.end()) refuse_setting(name, value);
  }
  return file;
}

/// Older files write a merge as "a b", newer ones as ["a", "b"]. None for anything else.
std::optional<BpeModel::Sides> sides_of(const JsonDocument::Texts& merge) {
  if (const auto* text = std::get_if<std::string_view>(&merge)) return split_once(*text, ' ');
  const auto* texts = std::get_if<std::span<const std::string_view>>(&merge);
  if (texts && texts->size() == 2) return BpeModel::Sides((*texts)[0], (*texts)[1]);
  return std::nullopt;
}

/// The texts of the next few merges, each as its left side, its right side and the two joined, so that their tokens
/// are looked up together.
class PendingMerges {
 public:
  static constexpr std::size_t kMost = 64;

  void add(std::string_view left, std::string_view right) {
    ends_.push_back((arena_ += left).size());
    ends_.push_back((arena_ += right).size());
    ends_.push_back((arena_ += left).append(right).size());
  }

  bool is_full() const { return ends_.size() == 3 * kMost; }

  /// Valid until the next `add`.
  std::vector<std::string_view> texts() const {
    std::vector<std::string_view> texts;
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
      texts.push_back(std::string_view(arena_).substr(start, end - start));
      start = end;
    }
    return texts;
  }

  void clear() {
    arena_.clear();
    ends_.clear();
  }

 private:
  std::string arena_;
  std::vector<std::size_t> ends_;
};

std::uint64_t pair_key(TokenId left, TokenId right) {
  return std::uint64_t{left} << 32 | right;
}

constexpr auto kKeyOfMerge = [](const auto& merge) { return pair_key(merge.left, merge.right); };

/// A radix sort, a few bits at a time from the lowest. Comparing half a million merges took longer than all the rest of
/// loading; a digit that all keys share costs nothing here. Stable, so that a pair listed twice keeps its order.
template <class Item>
void sort_by_key(std::vector<Item>& items, const auto& key_of) {
  constexpr int kDigitBits = 12;
  constexpr std::uint64_t kValues = 1 << kDigitBits;
  std::uint64_t all_bits = 0;
  for (const Item& item : items) all_bits |= key_of(item);
  const int digits = (std::bit_width(all_bits) + kDigitBits - 1) / kDigitBits;
  std::vector<std::array<std::size_t, kValues>> counts(digits);
  const auto digit_of = [&](const Item& item, int digit) {
    return key_of(item) >> (kDigitBits * digit) & (kValues - 1);
  };
  for (const Item& item : items) {
    for (int digit = 0; digit < digits; ++digit) ++counts[digit][digit_of(item, digit)];
  }
  std::vector<Item> sorted(items.size());
  for (int digit = 0; digit < digits; ++digit) {
    if (std::ranges::find(counts[digit], items.size()) != counts[digit].end()) continue;
    std::array<std::size_t, kValues> next{};
    std::exclusive_scan(counts[digit].begin(), counts[digit].end(), next.begin(), std::size_t{0});
    for (const Item& item : items) sorted[next[digit_of(item, digit)]++] = item;
    items.swap(sorted);
  }
}

/// A token of a word that is being merged, linked to its neighbours by their positions.
struct Symbol {
  TokenId id = 0;
  std::size_t previous = 0;
  std::size_t next = 0;
  bool absorbed = false;
};

}  // namespace

BpeModel::BpeModel(const JsonDocument& file)
    : vocabulary_(with_plain_model(file)),
      fuses_unknowns_(is_on(setting(file, "fuse_unk"))),
      falls_back_on_bytes_(is_on(setting(file, "byte_fallback"))) {
  if (const JsonValue unknown = setting(file, "unk_token"); !unknown.is_null())
    unknown_id_ = vocabulary_.at(text_of(unknown));
  read_merges(file);
}

void BpeModel::read_merges(const JsonDocument& file) {
  constexpr std::string_view kMerges = "/model/merges";
  std::vector<Sides> sides;
  sides.reserve(file.size_of(kMerges));
  std::optional<std::size_t> malformed;
  file.for_each_texts(kMerges, [&](const JsonDocument::Texts& merge) {
    if (malformed) return;
    if (const auto found = sides_of(merge)) {
      sides.push_back(*found);
    } else {
      malformed = sides.size();
    }
  });

  // Each look-up waits for memory, and one thread can wait for only a few at once.
  constexpr std::size_t kChunk = 16384;
  constexpr std::size_t kMostThreads = 8;
  const std::size_t chunks = (sides.size() + kChunk - 1) / kChunk;
  merges_.resize(sides.size());
  std::vector<std::exception_ptr> faults(chunks);
  WorkerPool threads(std::clamp<std::size_t>(chunks, 1, std::min(processor_count(), kMostThreads)));
  threads.parallel_for(chunks, [&](std::size_t chunk) {
    const std::size_t first = chunk * kChunk;
    try {
      look_up_merges(std::span(sides).subspan(first, std::min(kChunk, sides.size() - first)), first);
    } catch (...) {
      faults[chunk] = std::current_exception();
    }
  });
  // The first fault in the file is the one to tell; the merges before a malformed one may hold an unknown token.
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
  if (malformed) refuse_setting("merge", file.at(fmt::format("{}/{}", kMerges, *malformed)));
  if (merges_.empty()) fail("the merges are missing");
  // In the order of their pairs, packed as tightly as the ids allow so that the sort takes fewer rounds.
  const int right_bits = std::bit_width(std::ranges::max(merges_, {}, &Merge::right).right);
  sort_by_key(merges_, [&](const Merge& merge) { return std::uint64_t{merge.left} << right_bits | merge.right; });
}

void BpeModel::look_up_merges(std::span<const Sides> sides, std::size_t first_rank) {
  PendingMerges pending;
  TokenIds ids;
  std::size_t rank = first_rank;
  const auto add_pending = [&] {
    const std::vector<std::string_view> texts = pending.texts();
    ids.resize(texts.size());
    vocabulary_.at_each(texts, ids);
    for (std::size_t at = 0; at < ids.size(); at += 3, ++rank)
      merges_[rank] = {ids[at], ids[at + 1], ids[at + 2], std::uint32_t(rank)};
    pending.clear();
  };
  for (const auto& [left, right] : sides) {
    pending.add(left, right);
    if (pending.is_full()) add_pending();
  }
  add_pending();
}

const BpeModel::Merge* BpeModel::find_merge(TokenId left, TokenId right) const {
  const auto found = std::ranges::lower_bound(merges_, pair_key(left, right), {}, kKeyOfMerge);
  return found != merges_.end() && found->left == left && found->right == right ? &*found : nullptr;
}

void BpeModel::encode(std::string_view word, TokenIds& ids) const {
  std::ranges::copy(merge_tokens(character_tokens(word)), std::back_inserter(ids));
}

TokenIds BpeModel::character_tokens(std::string_view word) const {
  TokenIds ids;
  for (const std::string_view character : split_characters(word)) {
    if (const auto id = vocabulary_.find(character)) {
      ids.push_back(*id);
    } else if (!append_byte_tokens(character, ids) && unknown_id_) {
      if (!fuses_unknowns_ || ids.empty() || ids.back() != *unknown_id_) ids.push_back(*unknown_id_);
    }
  }
  return ids;
}

bool BpeModel::append_byte_tokens(std::string_view character, TokenIds& ids) const {
  if (!falls_back_on_bytes_) return false;
  TokenIds bytes;
  for (const char byte : character) {
    const auto id = vocabulary_.find(fmt::format("<0x{:02X}>", static_cast<unsigned char>(byte)));
    if (!id) return false;
    bytes.push_back(*id);
  }
  ids.insert(ids.end(), bytes.begin(), bytes.end());
  return true;
}

TokenIds BpeModel::merge_tokens(const TokenIds& tokens) const {
  std::vector<Symbol> symbols(tokens.size());
  // The first one's predecessor wraps around, and so lies outside like the last one's successor.
  for (std::size_t at = 0; at < tokens.size(); ++at) symbols[at] = {tokens[at], at - 1, at + 1};

  const auto merge_at = [&](std::size_t at) -> const Merge* {
    if (at >= symbols.size() || symbols[at].absorbed || symbols[at].next >= symbols.size()) return nullptr;
    return find_merge(symbols[at].id, symbols[symbols[at].next].id);
  };
  using RankAndPosition = std::pair<std::uint32_t, std::size_t>;
  std::priority_queue<RankAndPosition, std::vector<RankAndPosition>, std::greater<>> candidates;
  const auto consider = [&](std::size_t at) {
    if (const Merge* merge = merge_at(at)) candidates.emplace(merge->rank, at);
  };

  for (std::size_t at = 0; at < symbols.size(); ++at) consider(at);
  while (!candidates.empty()) {
    const auto [rank, at] = candidates.top();
    candidates.pop();
    const Merge* merge = merge_at(at);
    // A better merge may have taken one of the two meanwhile.
    if (!merge || merge->rank != rank) continue;

    Symbol& symbol = symbols[at];
    symbols[symbol.next].absorbed = true;
    symbol = {merge->result, symbol.previous, symbols[symbol.next].next};
    if (symbol.next < symbols.size()) symbols[symbol.next].previous = at;
    consider(symbol.previous);
    consider(at);
  }

  TokenIds merged;
  for (std::size_t at = 0; at < symbols.size(); at = symbols[at].next) merged.push_back(symbols[at].id);
  return merged;
}

}  // namespace grove
