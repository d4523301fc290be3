#pragma once

#include "ai/tokenizer/component.h"

namespace grove {

/// The tokens that are recognised in the raw text, before anything else happens to it.
class AddedTokens {
 public:
  struct Match {
    std::size_t start = 0;
    std::size_t end = 0;
    TokenId id = 0;
  };

  explicit AddedTokens(const JsonValue& list);

  /// The leftmost one in `text`, and of those the longest.
  std::optional<Match> find_first(std::string_view text) const;

 private:
  struct Token {
    std::string content;
    TokenId id = 0;
  };

  /// Longest first.
  std::vector<Token> tokens_;
};

}  // namespace grove
