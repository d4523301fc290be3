#pragma once

#include "ai/tokenizer/vocabulary.h"

namespace grove {

/// Byte-pair encoding: a word starts out as its characters, and the neighbours whose merge is listed first become one
/// token, again and again.
class BpeModel {
 public:
  /// The two tokens of a merge.
  using Sides = std::pair<std::string_view, std::string_view>;

  explicit BpeModel(const JsonDocument& file);

  /// Appends the tokens of `word` to `ids`.
  void encode(std::string_view word, TokenIds& ids) const;

 private:
  struct Merge {
    TokenId left = 0;
    TokenId right = 0;
    TokenId result = 0;
    /// Its place in the file's list.
    std::uint32_t rank = 0;
  };

  void read_merges(const JsonDocument& file);
  /// Fills in the merges from `first_rank` on.
  void look_up_merges(std::span<const Sides> sides, std::size_t first_rank);
  const Merge* find_merge(TokenId left, TokenId right) const;

  TokenIds character_tokens(std::string_view word) const;
  bool append_byte_tokens(std::string_view character, TokenIds& ids) const;
  TokenIds merge_tokens(const TokenIds& tokens) const;

  Vocabulary vocabulary_;
  /// Sorted by their pairs.
  std::vector<Merge> merges_;
  std::optional<TokenId> unknown_id_;
  bool fuses_unknowns_;
  bool falls_back_on_bytes_;
};

}  // namespace grove
