#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

/// What a sidecar says about an asset, as far as we are concerned.
struct SidecarData {
  /// Full paths, such as "Travel > France > Paris".
  std::vector<std::string> tags;
  std::optional<std::string> color_label;
  std::optional<std::int32_t> rating;

  bool operator==(const SidecarData&) const = default;
};

inline constexpr std::int32_t kHighestSidecarRating = 5;

/// Never fails: what is missing or malformed is left out. The rating comes as 0 to 5, the label in lower case.
SidecarData parse_sidecar_xmp(std::string_view text);

/// The text of a new sidecar.
std::string render_sidecar_xmp(const SidecarData& data);

/// `text` with `data` in place of its rating, label and tags, and all else as it was. None when the text has no
/// description or is not whole.
std::optional<std::string> merge_sidecar_xmp(std::string_view text, const SidecarData& data);

}  // namespace grove
