#include "ai/tokenizer/vocabulary.h"

#include <bit>

namespace grove {

Vocabulary::Vocabulary(const JsonValue& ids_by_text) {
  const auto* tokens = ids_by_text.get_if<JsonValue::Object>();
  if (!tokens || tokens->empty()) fail("the vocabulary is missing");
  // At most half full, so that a search soon meets a free slot.
  slots_.resize(std::bit_ceil(2 * tokens->size()));
  for (const auto& [text, id] : *tokens) {
    slots_[slot_of(text)] = {std::uint32_t(texts_.size()), std::uint32_t(text.size()), from_json<TokenId>(id)};
    texts_ += text;
  }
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
