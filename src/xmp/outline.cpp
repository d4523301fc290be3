/*
 * Walks the tags of a text once and notes where its outermost descriptions and their own
 * properties lie, as spans into the text. A stack of open tags gives the depth and shows whether
 * the tags pair up. One mismatch discards all that was found.
 */
#include "xmp/outline.h"

namespace grove {
namespace {

bool is_description(const XmlTag& tag) {
  return tag.name == "rdf:Description";
}

bool is_own_property(const XmlTag& tag) {
  return tag.name == kRatingProperty || tag.name == kLabelProperty || tag.name == kKeywordsProperty ||
         tag.name == kHierarchyProperty;
}

/// Is told a document's tags in order, and notes its descriptions.
class Outliner {
 public:
  void open(const XmlTag& tag) {
    open_tags_.push_back(tag);
    if (description_depth_ != 0 || !is_description(tag)) return;
    // Counted after the push, so it includes the description: 3 for one inside two other elements.
    description_depth_ = open_tags_.size();
    Description& description = descriptions_.emplace_back();
    for (const XmlTag& each : open_tags_) description.scope.push_back(each.span);
  }

  /// False when `tag` does not close the innermost open element.
  bool close(const XmlTag& tag) {
    if (open_tags_.empty() || open_tags_.back().name != tag.name) return false;
    const TextSpan opening = open_tags_.back().span;
    if (open_tags_.size() == description_depth_) {
      description_depth_ = 0;
      // A self-closing description is closed by the same tag that opened it and keeps no body.
      if (tag.kind == XmlTag::Kind::closing) descriptions_.back().body = TextSpan{opening.end, tag.span.begin};
    } else if (description_depth_ != 0 && open_tags_.size() == description_depth_ + 1 && is_own_property(tag)) {
      // Reached just one level below the description, so a rating nested deeper is passed over.
      descriptions_.back().own_elements.push_back({opening.begin, tag.span.end});
    }
    open_tags_.pop_back();
    return true;
  }

  std::vector<Description> finish() {
    return open_tags_.empty() ? std::move(descriptions_) : std::vector<Description>();
  }

 private:
  std::vector<XmlTag> open_tags_;
  /// How many tags are open with that of the current description; 0 outside one.
  std::size_t description_depth_ = 0;
  std::vector<Description> descriptions_;
};

}  // namespace

std::vector<Description> find_descriptions(std::string_view text) {
  Outliner outliner;
  for (auto tag = find_tag(text, 0); tag; tag = find_tag(text, tag->span.end)) {
    // A self-closing tag passes both tests: it is pushed here and popped by the next line.
    if (tag->kind != XmlTag::Kind::closing) outliner.open(*tag);
    if (tag->kind != XmlTag::Kind::opening && !outliner.close(*tag)) return {};
  }
  return outliner.finish();
}

}  // namespace grove
