/*
 * Cuts UTF-8 text into slices that together cover all its bytes in order, and sorts each code
 * point by its Unicode properties.
 */
#include "base/characters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace grove {
namespace {

CharacterKind kind_of(UChar32 character) {
  const std::uint32_t category = U_GET_GC_MASK(character);
  if (category & (U_GC_L_MASK | U_GC_N_MASK)) return CharacterKind::letter_or_number;
  if (category & U_GC_M_MASK) return CharacterKind::combining_mark;
  return u_isUWhiteSpace(character) ? CharacterKind::white_space : CharacterKind::other;
}

}  // namespace

std::vector<Character> characters_of(std::string_view text) {
  std::vector<Character> characters;
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t at = next;
    UChar32 character = 0;
    // Ill-formed bytes yield U+FFFD, a symbol and hence `other`; `next` still advances by at least
    // one, so the loop ends.
    U8_NEXT_OR_FFFD(text, next, text.size(), character);
    characters.push_back({text.substr(at, next - at), kind_of(character)});
  }
  return characters;
}

}  // namespace grove
