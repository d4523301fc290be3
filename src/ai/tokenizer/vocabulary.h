#pragma once

#include "ai/tokenizer/component.h"

namespace grove {

/// The ids of tokens by their text. Loading the merges takes nearly two million look-ups, so this is one flat table.
class Vocabulary {
 public:
  explicit Vocabulary(const JsonDocument& file);

  std::optional<TokenId> find(std::string_view text) const;

  /// Fails when there is no such token.
  TokenId at(std::string_view text) const;

 private:
  /// A stretch of `texts_`. An empty one marks a free slot.
  struct Slot {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    TokenId id = 0;
  };

  /// The slot that holds `text`, or the free one where it belongs.
  std::size_t slot_of(std::string_view text) const;

  std::string texts_;
  std::vector<Slot> slots_;
};

}  // namespace grove
