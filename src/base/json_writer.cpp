/*
 * Appends values to a string as compact JSON, and can lay such text out again with line breaks.
 * `write_value` picks the writer for the type held, and objects recurse through `write_json` for
 * their keys and values. `indent_json` works on the finished text alone, so it needs compact input
 * with balanced brackets.
 */
#include <charconv>
#include <cmath>

#include "base/json.h"
#include "base/json_text.h"
#include "base/text.h"

namespace grove {
namespace {

void write_escaped(std::string& out, std::string_view text) {
  constexpr std::string_view kSpecial = "\"\\\b\f\n\r\t";
  constexpr std::string_view kLetters = "\"\\bfnrt";
  for (const char byte : text) {
    // The cast matters where `char` is signed: without it, the bytes of multi-byte characters
    // would be negative and be escaped as control characters.
    if (static_cast<unsigned char>(byte) >= ' ' && byte != '"' && byte != '\\') {
      out += byte;
    } else if (const std::size_t special = kSpecial.find(byte); special != std::string_view::npos) {
      out += '\\';
      out += kLetters[special];
    } else {
      out += fmt::format("\\u{:04x}", static_cast<int>(byte));
    }
  }
}

// JSON has no infinity or NaN, so those become null. The added fraction keeps a whole number a
// float when read back: 3.0 is printed as "3" and becomes "3.0", while "1e+30" stays. Being a
// template, it gives 0.1f as 0.1 and not with the digits of the nearest double.
template <class Float>
void write_shortest(std::string& out, Float number) {
  if (!std::isfinite(number)) return write_json(out, nullptr);
  char buffer[32];
  const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), number).ptr);
  out += digits;
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void write_object(std::string& out, const JsonValue::Object& object) {
  out += '{';
  for (const JsonMember& member : object) {
    if (&member != object.data()) out += ',';
    write_json(out, member.key);
    out += ':';
    write_json(out, member.value);
  }
  out += '}';
}

}  // namespace

void json_detail::write_text(std::string& out, std::string_view text) {
  out += '"';
  is_valid_utf8(text) ? write_escaped(out, text) : write_escaped(out, to_valid_utf8(text));
  out += '"';
}

void json_detail::write_number(std::string& out, double number) {
  write_shortest(out, number);
}

void json_detail::write_number(std::string& out, float number) {
  write_shortest(out, number);
}

void json_detail::write_value(std::string& out, const JsonValue& value) {
  std::visit(
      [&]<class T>(const T& content) {
        if constexpr (std::same_as<T, JsonValue::Object>) {
          write_object(out, content);
        } else {
          write_json(out, content);
        }
      },
      value.data);
}

std::string indent_json(std::string_view compact) {
  std::string out;
  std::size_t depth = 0;
  const auto new_line = [&] { out.append("\n").append(2 * depth, ' '); };

  while (!compact.empty()) {
    // An empty container is one token, so it stays on one line and leaves `depth` alone: {"a":[]}
    // becomes three lines, with "a": [] in the middle.
    const bool is_empty_container = compact.starts_with("[]") || compact.starts_with("{}");
    const std::string_view token = compact.substr(0, compact[0] == '"'    ? literal_length(compact)
                                                     : is_empty_container ? 2
                                                                          : 1);
    compact.remove_prefix(token.size());

    if (token == "]" || token == "}") {
      // Must come before the line break, so that the closing bracket lines up with the line that
      // opened it.
      --depth;
      new_line();
    }
    out += token;
    if (token == "[" || token == "{") ++depth;
    if (token == "[" || token == "{" || token == ",") new_line();
    if (token == ":") out += ' ';
  }
  return out;
}

}  // namespace grove
