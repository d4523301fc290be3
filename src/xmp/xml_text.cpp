/*
 * Finds tags, attributes and elements in XML by scanning its text, without building a tree or
 * keeping state between calls. The searches for tags and elements rest on find_tag, which steps
 * over comments and the like and has read_tag measure the next tag. An element is an opening tag
 * paired with the next closing tag of its name, and an attribute is found from its equals sign
 * backwards. Spans count from the start of the text that was passed in.
 */
#include "xmp/xml_text.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "xmp/xml_escape.h"

namespace grove {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kSpace = " \t\r\n";

/// Markup that is no tag, whatever it holds.
struct Aside {
  std::string_view opener;
  std::string_view closer;
};
// The first match counts, so the bare "<!" must stay last: it also begins comments and character
// data, which would then end at the first ">" inside them.
constexpr std::array<Aside, 4> kAsides{{{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}}};

bool is_quote(char byte) {
  return byte == '"' || byte == '\'';
}

/// The first `wanted` at or after `from` that lies outside quotes.
std::size_t find_unquoted(std::string_view text, char wanted, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == wanted) return at;
    // Jumps to the partner of the quote, and the loop then steps past it. A quote without a
    // partner ends the search. `from` must itself lie outside quotes, or the pairs would be taken
    // the wrong way round.
    if (is_quote(text[at]) && (at = text.find(text[at], at + 1)) == kNone) break;
  }
  return kNone;
}

/// Where the run of `characters` begins that ends at `end`.
std::size_t start_of_run(std::string_view text, std::size_t end, std::string_view characters) {
  // When nothing else stands before `end`, the search gives npos, and adding 1 wraps it to 0, the
  // start of the text. Without such a run the result is `end` itself.
  return text.substr(0, end).find_last_not_of(characters) + 1;
}

std::optional<XmlTag> read_tag(std::string_view text, std::size_t begin) {
  const std::size_t bracket = find_unquoted(text, '>', begin);
  if (bracket == kNone) return std::nullopt;

  XmlTag tag{.span = {begin, bracket + 1}};
  std::string_view inside = TextSpan{begin + 1, bracket}.of(text);
  // The leading slash has to go before the name is read, since a slash also ends a name.
  if (inside.starts_with('/')) {
    tag.kind = XmlTag::Kind::closing;
    inside.remove_prefix(1);
  } else if (trim(inside).ends_with('/')) {
    tag.kind = XmlTag::Kind::self_closing;
  }
  tag.name = inside.substr(0, inside.find_first_of(" \t\r\n/"));
  return tag;
}

std::optional<TextSpan> find_named_tag(std::string_view text, std::size_t from, std::string_view name,
                                       XmlTag::Kind kind) {
  for (auto tag = find_tag(text, from); tag; tag = find_tag(text, tag->span.end)) {
    if (tag->kind == kind && tag->name == name) return tag->span;
  }
  return std::nullopt;
}

std::optional<TextSpan> find_content(std::string_view text, std::size_t from, std::string_view name) {
  const auto opening = find_open_tag(text, from, name);
  // Nesting is not counted: the content ends at the first closing tag of that name.
  const auto closing = opening ? find_named_tag(text, opening->end, name, XmlTag::Kind::closing) : std::nullopt;
  return closing ? std::optional(TextSpan{opening->end, closing->begin}) : std::nullopt;
}

struct Attribute {
  /// From the white space before the name to the closing quote.
  TextSpan whole;
  TextSpan value;
};

std::optional<Attribute> find_attribute(std::string_view tag, std::string_view name) {
  // Each search resumes just before the value's opening quote, so the value is jumped over as a
  // whole and an equals sign inside it is not taken for an attribute.
  for (std::size_t equals = 0; (equals = find_unquoted(tag, '=', equals + 1)) != kNone;) {
    const std::size_t name_end = start_of_run(tag, equals, kSpace);
    if (!tag.substr(0, name_end).ends_with(name)) continue;
    // Can't wrap below zero, as the text before `name_end` was just seen to end with the name.
    const std::size_t name_begin = name_end - name.size();
    const std::size_t begin = start_of_run(tag, name_begin, kSpace);
    const std::size_t opening = tag.find_first_not_of(kSpace, equals + 1);
    // White space must stand before the name. Looking for "Rating" thus passes over "xmp:Rating",
    // where a colon precedes it.
    if (begin == name_begin || opening == kNone || !is_quote(tag[opening])) continue;
    if (const std::size_t closing = tag.find(tag[opening], opening + 1); closing != kNone)
      return Attribute{{begin, closing + 1}, {opening + 1, closing}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<XmlTag> find_tag(std::string_view text, std::size_t from) {
  for (std::size_t at = from; (at = text.find('<', at)) != kNone;) {
    const auto aside =
        std::ranges::find_if(kAsides, [&](Aside each) { return text.substr(at).starts_with(each.opener); });
    if (aside == kAsides.end()) return read_tag(text, at);
    // An aside that never closes sets `at` to npos, from which the next search finds nothing, so
    // the loop ends.
    at = text.find(aside->closer, at + aside->opener.size());
  }
  return std::nullopt;
}

std::optional<TextSpan> find_open_tag(std::string_view text, std::size_t from, std::string_view name) {
  return find_named_tag(text, from, name, XmlTag::Kind::opening);
}

std::optional<std::string> read_xml_attribute(std::string_view text, std::string_view name) {
  for (auto tag = find_tag(text, 0); tag; tag = find_tag(text, tag->span.end)) {
    const std::string_view tag_text = tag->span.of(text);
    if (const auto attribute = find_attribute(tag_text, name)) return xml_unescape(attribute->value.of(tag_text));
  }
  return std::nullopt;
}

std::optional<std::string_view> read_element_content(std::string_view text, std::string_view name) {
  const auto content = find_content(text, 0, name);
  return content ? std::optional(content->of(text)) : std::nullopt;
}

std::optional<std::string> read_element_text(std::string_view text, std::string_view name) {
  const auto content = read_element_content(text, name);
  return content ? std::optional(xml_unescape(*content)) : std::nullopt;
}

std::vector<std::string> read_bag_items(std::string_view content) {
  std::vector<std::string> items;
  // `item->end` is where the closing tag begins. The next search passes over that tag because it
  // wants an opening one.
  for (auto item = find_content(content, 0, "rdf:li"); item; item = find_content(content, item->end, "rdf:li"))
    items.push_back(xml_unescape(item->of(content)));
  return items;
}

std::string remove_xml_attribute(std::string_view tag, std::string_view name) {
  std::string result(tag);
  // Searches anew after each cut, since the offsets have moved; this also removes repeated
  // attributes.
  while (const auto attribute = find_attribute(result, name))
    result.erase(attribute->whole.begin, attribute->whole.end - attribute->whole.begin);
  return result;
}

void remove_xml_element(std::string& text, TextSpan element) {
  // Takes blanks and tabs but not the line break before them. With the one line end taken behind
  // the element, its line vanishes and the neighbouring lines stay apart.
  const std::size_t begin = start_of_run(text, element.begin, " \t");
  const std::string_view rest = std::string_view(text).substr(element.end);
  const std::size_t line_end = rest.starts_with("\r\n") ? 2 : rest.starts_with('\n') ? 1 : 0;
  text.erase(begin, element.end + line_end - begin);
}

}  // namespace grove
