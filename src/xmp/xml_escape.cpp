/*
 * Escapes text for XML and decodes it again. The escaping goes byte by byte, the decoding from one
 * ampersand to the next, where decode_reference looks up the name or passes a number on. Both
 * directions ask is_xml_character what a document may hold.
 */
#include "xmp/xml_escape.h"

#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <optional>

namespace grove {
namespace {

/// Room for any reference that a program writes, leading zeros included.
constexpr std::size_t kLongestReference = 16;

bool is_xml_character(std::uint32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return code <= 0x10FFFF && !U_IS_SURROGATE(code) && code != 0xFFFE && code != 0xFFFF;
}

std::optional<std::string> decode_character_number(std::string_view digits) {
  const bool is_hex = digits.starts_with('x') || digits.starts_with('X');
  if (is_hex) digits.remove_prefix(1);
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), code, is_hex ? 16 : 10);
  // The digits must be used up, so "12a" is refused, as is a number too large for 32 bits. "xFC"
  // is read as hexadecimal 252 and becomes the two bytes C3 BC.
  if (error != std::errc{} || end != digits.end() || !is_xml_character(code)) return std::nullopt;

  std::array<std::uint8_t, U8_MAX_LENGTH> bytes{};
  std::size_t length = 0;
  // The macro checks nothing itself; it relies on the range check above.
  U8_APPEND_UNSAFE(bytes, length, code);
  return std::string(bytes.begin(), bytes.begin() + length);
}

/// `name` is what stands between the ampersand and the semicolon.
std::optional<std::string> decode_reference(std::string_view name) {
  if (name == "amp") return "&";
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  return name.starts_with('#') ? decode_character_number(name.substr(1)) : std::nullopt;
}

}  // namespace

std::string xml_escape(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    switch (byte) {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      default:
        // Without the cast, a signed char of a UTF-8 sequence would turn into a huge code and be
        // dropped.
        if (is_xml_character(static_cast<unsigned char>(byte))) result += byte;
    }
  }
  return result;
}

std::string xml_unescape(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; (at = text.find('&')) != std::string_view::npos;) {
    result += text.substr(0, at);
    text.remove_prefix(at + 1);
    const std::size_t end = text.substr(0, kLongestReference).find(';');
    const auto decoded = end == std::string_view::npos ? std::nullopt : decode_reference(text.substr(0, end));
    // What can't be decoded keeps its ampersand, and the search goes on right behind it. Decoded
    // text is not looked at again: "&amp;lt;" becomes "&lt;" and stays so.
    result += decoded.value_or("&");
    if (decoded) text.remove_prefix(end + 1);
  }
  return result.append(text);
}

}  // namespace grove
