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

bool has_only_words_between(std::string_view search, std::size_t shortest, std::size_t longest) {
  const std::vector<std::string> terms = search_terms(search);
  return !terms.empty() && std::ranges::all_of(terms, [&](std::string_view term) {
    // Without its quotes and its asterisk.
    const std::string_view word = term.substr(1, term.size() - 3);
    const auto is_ascii_letter_or_digit = [](char byte) {
      return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    };
    return word.size() >= shortest && word.size() <= longest && std::ranges::all_of(word, is_ascii_letter_or_digit);
  });
}

}  // namespace grove
