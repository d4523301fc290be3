#include "ai/tokenizer/vocabulary.h"

#include <bit>
#include <cstring>

namespace grove {
namespace {

/// Lets each bit of `bits` change about half of the others.
std::uint64_t mixed(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

/// Quicker than the standard hash on texts as short as tokens, eight bytes at a time, and as even in every bit.
std::size_t hash_of(std::string_view text) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::uint64_t hash = mixed(text.size());
  for (; text.size() >= kWord; text.remove_prefix(kWord)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), kWord);
    hash = mixed(hash ^ word);
  }
  std::uint64_t rest = 0;
  if (!text.empty()) std::memcpy(&rest, text.data(), text.size());
  return mixed(hash ^ rest);
}

/// The bits of a hash that its slot does not already tell.
std::uint32_t tag_of(std::size_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

Vocabulary::Vocabulary(const JsonDocument& file) {
  constexpr std::string_view kIdsByText = "/model/vocab";
  const std::size_t count = file.size_of(kIdsByText);
  if (count == 0) fail("the vocabulary is missing");
  std::vector<Slot> entries;
  entries.reserve(count);
  file.for_each(kIdsByText, [&](std::string_view text, const JsonValue& id) {
    entries.push_back({std::uint32_t(texts_.size()), std::uint32_t(text.size()), from_json<TokenId>(id)});
    texts_ += text;
  });
  place(entries);
}

void Vocabulary::place(std::span<const Slot> entries) {
  // At most half full, so that a search soon meets a free slot.
  slots_.resize(std::bit_ceil(2 * entries.size()));
  const auto text_of = [&](const Slot& entry) { return std::string_view(texts_).substr(entry.start, entry.length); };
  std::vector<std::size_t> hashes;
  hashes.reserve(entries.size());
  for (const Slot& entry : entries) hashes.push_back(hash_of(text_of(entry)));
  // Each slot is fetched a few entries ahead, since each waits for memory. A text listed twice keeps its last id.
  constexpr std::size_t kAhead = 16;
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (at + kAhead < entries.size()) __builtin_prefetch(&slots_[hashes[at + kAhead] & (slots_.size() - 1)]);
    Slot entry = entries[at];
    entry.tag = tag_of(hashes[at]);
    slots_[slot_of(text_of(entry), hashes[at])] = entry;
  }
}

std::size_t Vocabulary::slot_of(std::string_view text) const {
  return slot_of(text, hash_of(text));
}

std::size_t Vocabulary::slot_of(std::string_view text, std::size_t hash) const {
  const std::uint32_t tag = tag_of(hash);
  for (std::size_t probe = hash;; ++probe) {
    const std::size_t index = probe & (slots_.size() - 1);
    const Slot& slot = slots_[index];
    if (slot.length == 0) return index;
    if (slot.tag == tag && std::string_view(texts_).substr(slot.start, slot.length) == text) return index;
  }
}

std::optional<TokenId> Vocabulary::find(std::string_view text) const {
  const Slot& slot = slots_[slot_of(text)];
  return slot.length == 0 ? std::nullopt : std::optional(slot.id);
}

TokenId Vocabulary::at(std::string_view text) const {
  const auto id = find(text);
  if (!id) fail("token {} is not in the vocabulary", to_json(text));
  return *id;
}

void Vocabulary::at_each(std::span<const std::string_view> texts, std::span<TokenId> ids) const {
  std::vector<std::size_t> hashes(texts.size());
  for (std::size_t at = 0; at < texts.size(); ++at) {
    hashes[at] = hash_of(texts[at]);
    __builtin_prefetch(&slots_[hashes[at] & (slots_.size() - 1)]);
  }
  for (std::size_t at = 0; at < texts.size(); ++at) {
    const Slot& slot = slots_[hashes[at] & (slots_.size() - 1)];
    __builtin_prefetch(texts_.data() + slot.start);
  }
  for (std::size_t at = 0; at < texts.size(); ++at) {
    const Slot& slot = slots_[slot_of(texts[at], hashes[at])];
    if (slot.length == 0) fail("token {} is not in the vocabulary", to_json(texts[at]));
    ids[at] = slot.id;
  }
}

}  // namespace grove
