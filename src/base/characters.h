#pragma once

#include <string_view>
#include <vector>

namespace grove {

enum class CharacterKind { letter_or_number, combining_mark, white_space, other };

/// One Unicode code point.
struct Character {
  std::string_view bytes;
  CharacterKind kind = CharacterKind::other;
};

/// The characters point into `text`. An ill-formed sequence is of the kind `other`.
std::vector<Character> characters_of(std::string_view text);

}  // namespace grove
