#include "ai/tokenizer/vocabulary.h"

#include <bit>

namespace grove {
namespace {

/// The bits of a hash that its slot does not already tell.
std::uint32_t tag_of(std::size_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

Vocabulary::Vocabulary(const JsonDocument& file) {
  constexpr std::string_view kIdsByText = "/model/vocab";
  const std::size_t count = file.size_of(kIdsByText);
  if (count == 0) fail("the vocabulary is missing");
  // At most half full, so that a search soon meets a free slot.
  slots_.resize(std::bit_ceil(2 * count));
  file.for_each(kIdsByText, [&](std::string_view text, const JsonValue& id) {
    slots_[slot_of(text)] = {std::uint32_t(texts_.size()), std::uint32_t(text.size()), from_json<TokenId>(id),
                             tag_of(std::hash<std::string_view>()(text))};
    texts_ += text;
  });
}

std::size_t Vocabulary::slot_of(std::string_view text) const {
  return slot_of(text, std::hash<std::string_view>()(text));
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
    hashes[at] = std::hash<std::string_view>()(texts[at]);
    __builtin_prefetch(&slots_[hashes[at] & (slots_.size() - 1)]);
  }
  for (std::size_t at = 0; at < texts.size(); ++at) {
    const Slot& slot = slots_[slot_of(texts[at], hashes[at])];
    if (slot.length == 0) fail("token {} is not in the vocabulary", to_json(texts[at]));
    ids[at] = slot.id;
  }
}

}  // namespace grove
