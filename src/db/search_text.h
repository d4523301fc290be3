#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

/// Makes `text` stand for itself in a pattern of `LIKE … ESCAPE '\'`.
std::string escape_like_pattern(std::string_view text);

/// What the user typed as a query of the full-text index: every word must match, as a prefix. Punctuation inside a word
/// parts it as it does in the index, so "IMG_0042.jpg" finds that name. Empty when no word has a letter or a digit.
std::string full_text_query(std::string_view search);

/// The words of `full_text_query(search)`, each as it stands there between its quotes.
std::vector<std::string> searched_words(std::string_view search);

/// The one term that the search index makes of `word`, folded as its tokenizer folds: where the word is of ASCII
/// letters and digits, and of the Latin letters with accents, umlauts or a cedilla, and ß. None for any other word.
std::optional<std::string> index_term_of(std::string_view word);

}  // namespace grove
