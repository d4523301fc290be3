#include "ai/tokenizer/vocabulary.h"

#include <bit>

namespace grove {

Vocabulary::Vocabulary(const JsonDocument& file) {
  constexpr std::string_view kIdsByText = "/model/vocab";
  const std::size_t count = file.size_of(kIdsByText);
  if (count == 0) fail("the vocabulary is missing");
  // At most half full, so that a search soon meets a free slot.
  slots_.resize(std::bit_ceil(2 * count));
  file.for_each(kIdsByText, [&](std::string_view text, const JsonValue& id) {
    slots_[slot_of(text)] = {std::uint32_t(texts_.size()), std::uint32_t(text.size()), from_json<TokenId>(id)};
    texts_ += text;
  });
}

std::size_t Vocabulary::slot_of(std::string_view text) const {
  for (std::size_t probe = std::hash<std::string_view>()(text);; ++probe) {
    const std::size_t index = probe & (slots_.size() - 1);
    const Slot& slot = slots_[index];
    if (slot.length == 0 || std::string_view(texts_).substr(slot.start, slot.length) == text) return index;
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

}  // namespace grove
