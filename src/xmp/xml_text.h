#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sidecars are scanned as text and never parsed and written anew: that is how other programs' bytes survive. Names are
// matched with their prefix, as they stand.

namespace grove {

/// From `begin` up to, but without, `end`.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;

  std::string_view of(std::string_view text) const { return text.substr(begin, end - begin); }
};

struct XmlTag {
  enum class Kind { opening, closing, self_closing };

  Kind kind = Kind::opening;
  /// Points into the text.
  std::string_view name;
  /// With both angle brackets.
  TextSpan span;
};

/// The first whole tag at or after `from`, outside comments, processing instructions and character data.
std::optional<XmlTag> find_tag(std::string_view text, std::size_t from);

/// The first opening tag of that name that is not self-closing.
std::optional<TextSpan> find_open_tag(std::string_view text, std::size_t from, std::string_view name);

/// The unescaped value of the first attribute of that name in any tag of the text.
std::optional<std::string> read_xml_attribute(std::string_view text, std::string_view name);

/// What the first element of that name holds, as it is written. It points into `text`.
std::optional<std::string_view> read_element_content(std::string_view text, std::string_view name);

/// The same, unescaped.
std::optional<std::string> read_element_text(std::string_view text, std::string_view name);

/// The unescaped `rdf:li` items in an element's content.
std::vector<std::string> read_bag_items(std::string_view content);

/// The text of one tag without the attributes of that name and the white space before them.
std::string remove_xml_attribute(std::string_view tag, std::string_view name);

/// Cuts an element out of the text, with its indentation and its line end.
void remove_xml_element(std::string& text, TextSpan element);

}  // namespace grove
