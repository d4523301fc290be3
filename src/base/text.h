#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text is UTF-8 throughout. Nothing here depends on the C locale, which GTK changes.

namespace grove {

bool is_valid_utf8(std::string_view text);

/// Replaces every ill-formed sequence by U+FFFD.
std::string to_valid_utf8(std::string_view text);

/// Drops Unicode white space from both ends. The result points into `text`.
std::string_view trim(std::string_view text);

/// The full Unicode case mappings.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

/// Maps only A to Z, and leaves all other bytes alone.
std::string to_ascii_lower(std::string_view text);

/// Cuts at every byte that is one of `separators`, keeping empty pieces. The pieces point into `text`.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

/// Cuts at runs of Unicode white space. No word is empty; the words point into `text`.
std::vector<std::string_view> split_words(std::string_view text);

/// What stands before and after the first `separator`; none without one.
std::optional<std::pair<std::string_view, std::string_view>> split_once(std::string_view text, char separator);

/// The code points of `text`, each as its bytes. They point into `text`.
std::vector<std::string_view> split_characters(std::string_view text);

std::string join(std::span<const std::string> pieces, std::string_view separator);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// The longest start of `text` that fits into `max_bytes` without cutting a character in two.
std::string_view truncate_utf8(std::string_view text, std::size_t max_bytes);

/// The whole text as a decimal number with an optional sign; none for anything else, or when out of range.
std::optional<std::int64_t> parse_integer(std::string_view text);
std::optional<std::uint64_t> parse_unsigned(std::string_view text);
std::optional<double> parse_number(std::string_view text);

/// Two lower-case digits a byte.
std::string to_hex(std::span<const std::uint8_t> bytes);

}  // namespace grove
