#pragma once

#include <string>
#include <string_view>

// JSON as it is spelled, for what a parser has no say in.

namespace grove {

/// The length of the string literal that `json` begins with.
std::size_t literal_length(std::string_view json);

/// Gives a fraction to every integer that 64 bits cannot hold. JavaScript spells all numbers below 1e21 that way.
std::string with_huge_integers_as_floats(std::string_view json);

}  // namespace grove
