#pragma once

#include <string>
#include <string_view>

namespace grove {

/// Makes `text` stand for itself in a pattern of `LIKE … ESCAPE '\'`.
std::string escape_like_pattern(std::string_view text);

/// What the user typed as a query of the full-text index: every word must match, as a prefix. Punctuation inside a word
/// parts it as it does in the index, so "IMG_0042.jpg" finds that name. Empty when no word has a letter or a digit.
std::string full_text_query(std::string_view search);

/// Whether each word of `full_text_query(search)` is one of ASCII letters and digits, from `shortest` to `longest`
/// long.
bool has_only_words_between(std::string_view search, std::size_t shortest, std::size_t longest);

}  // namespace grove
