#include <algorithm>
#include <unordered_set>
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

/// The tags read so far, and every text that one of them ends with after a level separator, so that a keyword is
/// looked up rather than compared with each tag: a sidecar may hold hundreds of thousands.
class TagList {
 public:
  void add(std::string tag) {
    if (tag.empty() || !known_.insert(tag).second) return;
    for (std::size_t at = tag.find(kCatalogLevelSeparator); at != std::string::npos;
         at = tag.find(kCatalogLevelSeparator, at + 1))
      leaves_.insert(tag.substr(at + kCatalogLevelSeparator.size()));
    tags_.push_back(std::move(tag));
  }

  bool covers(const std::string& keyword) const { return known_.contains(keyword) || leaves_.contains(keyword); }

  std::vector<std::string> take() { return std::move(tags_); }

 private:
  std::vector<std::string> tags_;
  std::unordered_set<std::string> known_;
  std::unordered_set<std::string> leaves_;
};

std::vector<std::string> read_tags(std::string_view markup) {
  TagList tags;
  for (const std::string& item : read_bag_property(markup, kHierarchyProperty))
    tags.add(rejoin_levels(item, kSidecarLevelSeparator, kCatalogLevelSeparator));
  // The keywords repeat the leaves of those paths, for programs that know no hierarchy.
  for (const std::string& item : read_bag_property(markup, kKeywordsProperty)) {
    std::string keyword(trim(item));
    if (!tags.covers(keyword)) tags.add(std::move(keyword));
  }
  return tags.take();
}

}  // namespace

SidecarData parse_sidecar_xmp(std::string_view text) {
  const std::string markup = own_markup(text);
  return {read_tags(markup), read_label(markup), read_rating(markup)};
}

}  // namespace grove
