/*
 * Writes a rating, label and tags as XMP text, either as a new document or spliced into an
 * existing one. Both ways share rating_and_label and subject_block, so the values are spelled
 * alike. The merge goes through the descriptions in text order and copies what lies between them
 * byte for byte; the first description takes the values, later ones only lose theirs. The result
 * is then scanned again and given up if its number of descriptions has changed.
 */
#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

#include "base/text.h"
#include "xmp/outline.h"
#include "xmp/sidecar_text.h"
#include "xmp/values.h"
#include "xmp/xml_escape.h"

namespace grove {
namespace {

struct Namespace {
  std::string_view attribute;
  std::string_view uri;
};
constexpr Namespace kRdf{"xmlns:rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"};
constexpr Namespace kXmp{"xmlns:xmp", "http://ns.adobe.com/xap/1.0/"};
constexpr Namespace kDc{"xmlns:dc", "http://purl.org/dc/elements/1.1/"};
constexpr Namespace kLr{"xmlns:lr", "http://ns.adobe.com/lightroom/1.0/"};

constexpr std::string_view kNewAttributeLine = "\n   ";
constexpr std::string_view kClosingLine = "  </rdf:Description>";

// render_sidecar_xmp fills the places in order: four declarations, the attributes, the tag bags,
// the closing line. A literal brace added here would have to be doubled for fmt.
constexpr std::string_view kNewSidecar = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Tolvek frameGrove">
<rdf:RDF {}>
<rdf:Description rdf:about=""
{}
{}
{}{}
  >
{}{}
</rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>
)";

std::string declaration(Namespace space) {
  return fmt::format("{}=\"{}\"", space.attribute, space.uri);
}

// An empty optional compares as less than 0, so a missing rating is left out just like 0 or a
// negative one.
bool has_rating(const SidecarData& data) {
  return data.rating > 0;
}

bool has_label(const SidecarData& data) {
  return data.color_label && !data.color_label->empty();
}

std::string rating_and_label(const SidecarData& data) {
  std::string text;
  const auto add = [&](std::string_view name, const auto& value) {
    text += fmt::format("{}{}=\"{}\"", kNewAttributeLine, name, value);
  };
  // A rating of 7 is written as 5.
  if (has_rating(data)) add(kRatingProperty, std::min(*data.rating, kHighestSidecarRating));
  if (has_label(data)) add(kLabelProperty, xml_escape(xmp_label_text(*data.color_label)));
  return text;
}

std::string bag_element(std::string_view name, const std::vector<std::string>& items) {
  std::string lines;
  for (const std::string& item : items) {
    if (!item.empty()) lines += fmt::format("     <rdf:li>{}</rdf:li>\n", xml_escape(item));
  }
  return fmt::format("   <{0}>\n    <rdf:Bag>\n{1}    </rdf:Bag>\n   </{0}>\n", name, lines);
}

std::string_view leaf_name(std::string_view path) {
  const std::size_t last = path.rfind(kCatalogLevelSeparator);
  return trim(last == std::string_view::npos ? path : path.substr(last + kCatalogLevelSeparator.size()));
}

// Keywords name each last level once, while the hierarchy keeps the full paths: "Travel > Paris"
// and "Texas > Paris" give one keyword "Paris", but both "Travel|Paris" and "Texas|Paris".
std::string subject_block(const std::vector<std::string>& tags) {
  if (tags.empty()) return "";
  std::vector<std::string> leaves;
  std::unordered_set<std::string_view> written;
  std::vector<std::string> paths;
  for (const std::string& tag : tags) {
    if (written.insert(leaf_name(tag)).second) leaves.emplace_back(leaf_name(tag));
    paths.push_back(rejoin_levels(tag, kCatalogLevelSeparator, kSidecarLevelSeparator));
  }
  return bag_element(kKeywordsProperty, leaves) + bag_element(kHierarchyProperty, paths);
}

/// The declarations that `data` needs and that do not reach the description yet.
std::string missing_declarations(std::string_view text, const Description& description, const SidecarData& data) {
  std::string missing;
  // Only the bags use dc and lr, so without tags xmp is the one prefix that must be in reach.
  for (const Namespace space : data.tags.empty() ? std::vector{kXmp} : std::vector{kXmp, kDc, kLr}) {
    const auto declares = [&](TextSpan tag) { return read_xml_attribute(tag.of(text), space.attribute).has_value(); };
    if (std::ranges::none_of(description.scope, declares)) missing.append(kNewAttributeLine).append(declaration(space));
  }
  return missing;
}

std::string without_own_attributes(std::string_view tag) {
  return remove_xml_attribute(remove_xml_attribute(tag, kRatingProperty), kLabelProperty);
}

/// Older programs call the basic schema "xap". One attribute under both prefixes would make the file unreadable.
std::string without_superseded_attributes(std::string tag, const SidecarData& data) {
  if (has_rating(data)) tag = remove_xml_attribute(tag, "xap:Rating");
  if (has_label(data)) tag = remove_xml_attribute(tag, "xap:Label");
  return tag;
}

std::string body_without_own_elements(std::string_view text, const Description& description) {
  if (!description.body) return "";
  const std::size_t offset = description.body->begin;
  std::string body(description.body->of(text));
  // The spans count from the start of the text, the copy from the start of the body: with a body
  // at 100, an element at 120 to 150 is cut at 20 to 50. Going from the last to the first keeps
  // the earlier offsets valid.
  for (auto element = description.own_elements.rbegin(); element != description.own_elements.rend(); ++element)
    remove_xml_element(body, {element->begin - offset, element->end - offset});
  return body;
}

/// An opening tag without its end, so that attributes can be added.
std::string_view reopened(std::string_view tag) {
  // The bracket goes first and then a slash before it, so self-closing and opening tags end alike.
  tag = trim(tag.substr(0, tag.size() - 1));
  return tag.substr(0, tag.find_last_not_of('/') + 1);
}

/// The first description takes the values. This is its new text, up to a closing tag that it already has.
std::string with_values(std::string_view text, const Description& description, const SidecarData& data) {
  const std::string_view tag = reopened(description.opening_tag().of(text));
  // The old attributes must go before the new ones are added, since the removal would take both.
  std::string result = without_superseded_attributes(without_own_attributes(tag), data);
  result += missing_declarations(text, description, data) + rating_and_label(data) + ">\n";
  // A body of nothing but white space is dropped. Line breaks at its ends are cut because the tag
  // has just written one and another is appended here.
  if (const std::string body = body_without_own_elements(text, description); !trim(body).empty())
    result.append(TextSpan{body.find_first_not_of('\n'), body.find_last_not_of('\n') + 1}.of(body)).append("\n");
  result += subject_block(data.tags);
  // A self-closing description was opened above and needs an end; one with a body finds its
  // closing tag in the text that the merge copies next.
  if (!description.body) result += kClosingLine;
  return result;
}

/// The others only lose their old ones, which would otherwise come back with the next import.
std::string without_values(std::string_view text, const Description& description) {
  return without_own_attributes(description.opening_tag().of(text)) + body_without_own_elements(text, description);
}

}  // namespace

std::string render_sidecar_xmp(const SidecarData& data) {
  return fmt::format(kNewSidecar, declaration(kRdf), declaration(kXmp), declaration(kDc), declaration(kLr),
                     rating_and_label(data), subject_block(data.tags), kClosingLine);
}

std::optional<std::string> merge_sidecar_xmp(std::string_view text, const SidecarData& data) {
  const std::vector<Description> descriptions = find_descriptions(text);
  if (descriptions.empty()) return std::nullopt;

  std::string merged;
  std::size_t copied = 0;
  for (const Description& description : descriptions) {
    merged += TextSpan{copied, description.opening_tag().begin}.of(text);
    // `copied` is 0 only for the first description, as a description's end always lies past 0.
    merged += copied == 0 ? with_values(text, description, data) : without_values(text, description);
    // Stops where the body ends, so that the closing tag is copied along with the text that
    // follows.
    copied = description.body.value_or(description.opening_tag()).end;
  }
  merged += text.substr(copied);

  // Taking an attribute out of a malformed tag can change where that tag ends.
  if (find_descriptions(merged).size() != descriptions.size()) return std::nullopt;
  return merged;
}

}  // namespace grove
