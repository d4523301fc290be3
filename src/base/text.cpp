/*
 * Checks, repairs, cuts and converts UTF-8 text. Pure ASCII takes a short path in validation and
 * case mapping; other text goes through simdjson or ICU. The functions that cut return views into
 * their argument, so the caller must keep that text alive, while those that change text return new
 * strings.
 */
#include "base/text.h"

#include <simdjson.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>

namespace grove {
namespace {

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

icu::UnicodeString decode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(text);
}

std::string encode(const icu::UnicodeString& text) {
  std::string result;
  return text.toUTF8String(result);
}

template <class Number>
std::optional<Number> parse_whole(std::string_view text) {
  // `from_chars` accepts no plus sign, so one is dropped here. "+-5" keeps its plus and is
  // therefore refused rather than read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // Requiring the end refuses trailing characters, as in "12px".
  if (error != std::errc{} || end != text.end()) return std::nullopt;
  return number;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  return is_ascii(text) || simdjson::validate_utf8(text);
}

std::string to_valid_utf8(std::string_view text) {
  return is_valid_utf8(text) ? std::string(text) : encode(decode(text));
}

std::string_view trim(std::string_view text) {
  // These start crossed over, so text of nothing but white space ends with `begin` past `end` and
  // gives an empty view. For "  a b " they end at 2 and 5; the inner space moves neither. An
  // ill-formed byte reads as U+FFFD, which is no white space, and is kept.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t at = next;
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text, next, text.size(), character);
    if (u_isUWhiteSpace(character)) continue;
    begin = std::min(begin, at);
    end = next;
  }
  return begin < end ? text.substr(begin, end - begin) : text.substr(0, 0);
}

std::string to_lower(std::string_view text) {
  return is_ascii(text) ? to_ascii_lower(text) : encode(decode(text).toLower(icu::Locale::getRoot()));
}

std::string to_upper(std::string_view text) {
  // Full mappings can change the length, as "ß" becomes "SS", so this cannot be done in place.
  if (!is_ascii(text)) return encode(decode(text).toUpper(icu::Locale::getRoot()));
  std::string result(text);
  for (char& byte : result) {
    if (byte >= 'a' && byte <= 'z') byte -= 'a' - 'A';
  }
  return result;
}

std::string to_ascii_lower(std::string_view text) {
  std::string result(text);
  for (char& byte : result) {
    if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
  }
  return result;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t end = text.find_first_of(separators);
    pieces.push_back(text.substr(0, end));
    // The last piece is added before returning, so there is one more piece than separators: "a,,b"
    // gives "a", "" and "b", and empty text gives one empty piece.
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t begin = 0;
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t at = next;
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text, next, text.size(), character);
    if (!u_isUWhiteSpace(character)) continue;
    // Between two neighbouring spaces `at` equals `begin`, so no empty word is added.
    if (at > begin) words.push_back(text.substr(begin, at - begin));
    begin = next;
  }
  if (begin < text.size()) words.push_back(text.substr(begin));
  return words;
}

std::optional<std::pair<std::string_view, std::string_view>> split_once(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair(text.substr(0, at), text.substr(at + 1));
}

std::vector<std::string_view> split_characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t next = 0; next < text.size();) {
    const std::size_t at = next;
    U8_FWD_1(text, next, text.size());
    characters.push_back(text.substr(at, next - at));
  }
  return characters;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
  std::string result;
  for (const std::string& piece : pieces) {
    if (&piece != pieces.data()) result += separator;
    result += piece;
  }
  return result;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 forever without consuming anything. Replacements are not
  // searched again: "aaa" with "aa" replaced by "b" gives "ba".
  for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string_view truncate_utf8(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  while (max_bytes > 0 && U8_IS_TRAIL(text[max_bytes])) --max_bytes;
  return text.substr(0, max_bytes);
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  return parse_whole<std::int64_t>(text);
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  return parse_whole<std::uint64_t>(text);
}

std::optional<double> parse_number(std::string_view text) {
  return parse_whole<double>(text);
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string result;
  for (const std::uint8_t byte : bytes) {
    result += kDigits[byte >> 4];
    result += kDigits[byte & 0xF];
  }
  return result;
}

}  // namespace grove
