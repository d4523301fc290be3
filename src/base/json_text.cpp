/*
 * Scans JSON text token by token without parsing it, so that digits inside string literals are
 * never taken for numbers.
 */
#include "base/json_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace grove {
namespace {

constexpr std::string_view kNumberBytes = "0123456789+-.eE";

template <class Integer>
bool overflows(std::string_view token) {
  // A fraction or exponent stops `from_chars` before the end, so only plain integers count:
  // 18446744073709551616 overflows, 1e30 does not.
  Integer value = 0;
  const auto [end, error] = std::from_chars(token.begin(), token.end(), value);
  return end == token.end() && error == std::errc::result_out_of_range;
}

}  // namespace

std::size_t literal_length(std::string_view json) {
  // Skips the opening quote. Unterminated text gives a length past its end, which callers must
  // clip, as `substr` does.
  std::size_t at = 1;
  while (at < json.size() && json[at] != '"') at += json[at] == '\\' ? 2 : 1;
  return at + 1;
}

std::string with_huge_integers_as_floats(std::string_view json) {
  std::string out;
  while (!json.empty()) {
    const std::size_t length = json[0] == '"' ? literal_length(json) : json.find_first_not_of(kNumberBytes);
    const std::string_view token = json.substr(0, std::max<std::size_t>(length, 1));
    json.remove_prefix(token.size());
    out += token;
    if (token[0] == '-' ? overflows<std::int64_t>(token) : overflows<std::uint64_t>(token)) out += ".0";
  }
  return out;
}

}  // namespace grove
