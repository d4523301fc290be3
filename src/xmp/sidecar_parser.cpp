#include <algorithm>
#include <utility>

#include "base/text.h"
#include "xmp/outline.h"
#include "xmp/sidecar_text.h"
#include "xmp/values.h"

namespace grove {
namespace {

/// The text without other programs' structures, which may hold ratings and keywords of other pictures. Of a damaged
/// file, whose structure is unknown, all of it.
std::string own_markup(std::string_view text) {
  std::string markup;
  for (const Description& description : find_descriptions(text)) {
    markup += description.opening_tag().of(text);
    for (const TextSpan element : description.own_elements) markup += element.of(text);
  }
  return markup.empty() ? std::string(text) : markup;
}

std::string read_simple_property(std::string_view markup, std::string_view name) {
  if (auto value = read_xml_attribute(markup, name)) return std::move(*value);
  return read_element_text(markup, name).value_or("");
}

std::vector<std::string> read_bag_property(std::string_view markup, std::string_view name) {
  return read_bag_items(read_element_content(markup, name).value_or(""));
}

std::optional<std::int32_t> read_rating(std::string_view markup) {
  const auto number = parse_integer(trim(read_simple_property(markup, kRatingProperty)));
  if (!number || !std::in_range<std::int32_t>(*number)) return std::nullopt;
  return std::clamp(static_cast<std::int32_t>(*number), 0, kHighestSidecarRating);
}

std::optional<std::string> read_label(std::string_view markup) {
  std::string label = label_from_xmp_text(read_simple_property(markup, kLabelProperty));
  return label.empty() ? std::nullopt : std::optional(std::move(label));
}

std::vector<std::string> read_tags(std::string_view markup) {
  std::vector<std::string> tags;
  for (const std::string& item : read_bag_property(markup, kHierarchyProperty)) {
    std::string path = rejoin_levels(item, kSidecarLevelSeparator, kCatalogLevelSeparator);
    if (!path.empty() && std::ranges::find(tags, path) == tags.end()) tags.push_back(std::move(path));
  }
  // The keywords repeat the leaves of those paths, for programs that know no hierarchy.
  for (const std::string& item : read_bag_property(markup, kKeywordsProperty)) {
    const std::string keyword(trim(item));
    const std::string as_leaf = std::string(kCatalogLevelSeparator) + keyword;
    const auto covers = [&](const std::string& tag) { return tag == keyword || tag.ends_with(as_leaf); };
    if (!keyword.empty() && std::ranges::none_of(tags, covers)) tags.push_back(keyword);
  }
  return tags;
}

}  // namespace

SidecarData parse_sidecar_xmp(std::string_view text) {
  const std::string markup = own_markup(text);
  return {read_tags(markup), read_label(markup), read_rating(markup)};
}

}  // namespace grove
