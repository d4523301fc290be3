#include <algorithm>
#include <random>
#include <unordered_map>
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

/// The tags read so far. A keyword is one of them when it equals a tag or ends one after a level separator; a sidecar
/// may hold hundreds of thousands of each, and a stranger's a path of millions of levels. So every tail of a tag that
/// follows a separator is known by its hash, which each tail has from the next, and compared only when that matches.
class TagList {
 public:
  void add(std::string tag) {
    if (tag.empty() || !known_.insert(tag).second) return;
    index_tails(tags_.size(), tag);
    tags_.push_back(std::move(tag));
  }

  bool covers(const std::string& keyword) const {
    if (known_.contains(keyword)) return true;
    // Tails of one hash lie side by side, and nearly always hold one text, which the first of them tells.
    const std::uint64_t hash = hash_of(keyword);
    for (auto tail = tails_.find(hash); tail != tails_.end() && tail->first == hash; ++tail) {
      if (std::string_view(tags_[tail->second.tag]).substr(tail->second.start) == keyword) return true;
    }
    return false;
  }

  std::vector<std::string> take() { return std::move(tags_); }

 private:
  struct Tail {
    std::size_t tag;
    std::size_t start;
  };

  /// Polynomial hashes modulo a prime, at a base that a stranger cannot know, so that no file can make them collide.
  static constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;

  static std::uint64_t next_hash(std::uint64_t tail, char first) {
    static const std::uint64_t base = std::random_device()() % (kModulus - 256) + 256;
    const auto product = static_cast<unsigned __int128>(tail) * base + static_cast<unsigned char>(first);
    return static_cast<std::uint64_t>(product % kModulus);
  }

  static std::uint64_t hash_of(std::string_view text) {
    std::uint64_t hash = 0;
    for (auto at = text.rbegin(); at != text.rend(); ++at) hash = next_hash(hash, *at);
    return hash;
  }

  void index_tails(std::size_t tag_index, std::string_view tag) {
    std::vector<bool> follows_separator(tag.size() + 1);
    for (std::size_t at = tag.find(kCatalogLevelSeparator); at != std::string::npos;
         at = tag.find(kCatalogLevelSeparator, at + 1))
      follows_separator[at + kCatalogLevelSeparator.size()] = true;
    std::uint64_t hash = 0;
    for (std::size_t start = tag.size(); start-- > 0;) {
      hash = next_hash(hash, tag[start]);
      if (follows_separator[start]) tails_.emplace(hash, Tail{tag_index, start});
    }
  }

  std::vector<std::string> tags_;
  std::unordered_set<std::string> known_;
  std::unordered_multimap<std::uint64_t, Tail> tails_;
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
