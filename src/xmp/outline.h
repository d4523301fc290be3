#pragma once

#include "xmp/xml_text.h"

namespace grove {

inline constexpr std::string_view kRatingProperty = "xmp:Rating";
inline constexpr std::string_view kLabelProperty = "xmp:Label";
inline constexpr std::string_view kKeywordsProperty = "dc:subject";
inline constexpr std::string_view kHierarchyProperty = "lr:hierarchicalSubject";

/// An `rdf:Description` that speaks of the picture itself. One nested in it is the value of some other program's
/// property, such as a develop preset or the source of a montage, and none of our business.
struct Description {
  /// The opening tags of the elements around it, and last its own: where the namespaces in its scope are declared.
  std::vector<TextSpan> scope;
  /// Between its tags; none when it is self-closing.
  std::optional<TextSpan> body;
  /// Those of its children that are one of our four properties, in order.
  std::vector<TextSpan> own_elements;

  TextSpan opening_tag() const { return scope.back(); }
};

/// The descriptions of a sidecar, in order. Empty too when its tags do not pair up, as in a file that was cut short.
std::vector<Description> find_descriptions(std::string_view text);

}  // namespace grove
