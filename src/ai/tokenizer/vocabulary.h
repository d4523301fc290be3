#pragma once

#include <span>

#include "ai/tokenizer/component.h"

namespace grove {

/// The ids of tokens by their text. Loading the merges takes nearly two million look-ups, so this is one flat table.
class Vocabulary {
 public:
  explicit Vocabulary(const JsonDocument& file);

  std::optional<TokenId> find(std::string_view text) const;

  /// Fails when there is no such token.
  TokenId at(std::string_view text) const;

  /// `at` for each text, in order. Each look-up waits for memory, and many of them can wait together.
  void at_each(std::span<const std::string_view> texts, std::span<TokenId> ids) const;

 private:
  /// A stretch of `texts_`. An empty one marks a free slot.
  struct Slot {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    TokenId id = 0;
    /// Spares most comparisons of texts, each of which would read another part of memory.
    std::uint32_t tag = 0;
  };

  /// Puts stretches of `texts_` with their ids into the table.
  void place(std::span<const Slot> entries);

  /// The slot that holds `text`, or the free one where it belongs.
  std::size_t slot_of(std::string_view text) const;
  std::size_t slot_of(std::string_view text, std::size_t hash) const;

  std::string texts_;
  std::vector<Slot> slots_;
};

}  // namespace grove
