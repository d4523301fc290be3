#include "db/search_text.h"

#include <algorithm>
#include <optional>
#include <span>

#include "base/characters.h"
#include "base/text.h"

namespace grove {
namespace {

bool is_kept(const Character& character) {
  // A mark belongs to its letter: names from a Mac spell "ü" as two characters.
  return character.kind != CharacterKind::other || character.bytes == "-" || character.bytes == "_";
}

/// Takes the next word off `rest`. None if it holds nothing to search for.
std::optional<std::string> next_search_term(std::span<const Character>& rest) {
  const std::span word(rest.begin(), std::ranges::find(rest, CharacterKind::white_space, &Character::kind));
  rest = rest.subspan(std::min(word.size() + 1, rest.size()));
  if (std::ranges::count(word, CharacterKind::letter_or_number, &Character::kind) == 0) return std::nullopt;

  std::string kept;
  for (const Character& character : word) kept += is_kept(character) ? character.bytes : " ";
  return '"' + std::string(trim(kept)) + "\"*";
}

std::vector<std::string> search_terms(std::string_view search) {
  const std::vector<Character> characters = characters_of(search);
  std::vector<std::string> terms;
  for (std::span<const Character> rest = characters; !rest.empty();) {
    if (auto term = next_search_term(rest)) terms.push_back(std::move(*term));
  }
  return terms;
}

/// What the tokenizer makes of the letters from U+00C0 to U+00FF: their letter without its mark, `.` where the letter
/// is not folded so, and `S` for ß, which stays.
constexpr std::string_view kFoldedLatin1 = "aaaaaa.ceeeeiiii.nooooo..uuuuy.Saaaaaa.ceeeeiiii.nooooo..uuuuy.y";
static_assert(kFoldedLatin1.size() == 64);

}  // namespace

std::string escape_like_pattern(std::string_view text) {
  std::string escaped;
  for (const char byte : text) {
    if (byte == '%' || byte == '_' || byte == '\\') escaped += '\\';
    escaped += byte;
  }
  return escaped;
}

std::string full_text_query(std::string_view search) {
  return join(search_terms(search), " AND ");
}

std::vector<std::string> searched_words(std::string_view search) {
  std::vector<std::string> words = search_terms(search);
  // Without its quotes and its asterisk.
  for (std::string& word : words) word = word.substr(1, word.size() - 3);
  return words;
}

std::optional<std::string> index_term_of(std::string_view word) {
  std::string term;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char byte = word[i];
    if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')) {
      term += byte;
    } else if (byte >= 'A' && byte <= 'Z') {
      term += static_cast<char>(byte - 'A' + 'a');
    } else if (byte == '\xC3' && i + 1 < word.size() && (word[i + 1] & 0xC0) == 0x80) {
      const char folded = kFoldedLatin1[word[++i] & 0x3F];
      if (folded == '.') return std::nullopt;
      term += folded == 'S' ? std::string_view("ß") : std::string_view(&folded, 1);
    } else {
      return std::nullopt;
    }
  }
  if (term.empty()) return std::nullopt;
  return term;
}

}  // namespace grove
