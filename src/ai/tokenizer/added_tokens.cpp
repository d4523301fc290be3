/*
 * Reads a list of fixed texts with their ids and finds the first of them in a text by plain
 * comparison, position by position.
 */
#include "ai/tokenizer/added_tokens.h"

#include <algorithm>

namespace grove {

AddedTokens::AddedTokens(const JsonValue& list) {
  for (const JsonValue& token : list.elements()) {
    const bool has_options = std::ranges::any_of(std::array{"single_word", "lstrip", "rstrip", "normalized"},
                                                 [&](const char* option) { return is_on(token[option]); });
    // An empty text would match everywhere with a length of zero, and `Tokenizer::encode` would
    // never get past it.
    if (has_options || text_of(token["content"]).empty()) refuse_setting("added token", token);
    tokens_.push_back({from_json<std::string>(token["content"]), from_json<TokenId>(token["id"])});
  }
  // `find_first` takes the first match at a position, so "ab" must come before "a".
  std::ranges::sort(tokens_, std::greater(), [](const Token& token) { return token.content.size(); });
}

std::optional<AddedTokens::Match> AddedTokens::find_first(std::string_view text) const {
  for (std::size_t start = 0; start < text.size(); ++start) {
    for (const Token& token : tokens_) {
      if (text.substr(start).starts_with(token.content)) return Match{start, start + token.content.size(), token.id};
    }
  }
  return std::nullopt;
}

}  // namespace grove
