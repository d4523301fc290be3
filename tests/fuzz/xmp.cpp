/*
 * Takes UTF-8 input as a sidecar, merges fixed data into it, and aborts unless the result is valid
 * UTF-8, reads back equal to that data and can be merged again.
 */
#include "base/text.h"
#include "target.h"
#include "xmp/sidecar_text.h"

namespace grove {

void fuzz(std::string_view input) {
  if (!is_valid_utf8(input)) return;
  parse_sidecar_xmp(input);

  const SidecarData ours{.tags = {"Reisen > München & <Umland>"}, .color_label = "red", .rating = 4};
  if (const auto merged = merge_sidecar_xmp(input, ours)) {
    require(is_valid_utf8(*merged), "a merged sidecar is text");
    require(parse_sidecar_xmp(*merged) == ours, "a merged sidecar reads back as it was written");
    require(merge_sidecar_xmp(*merged, ours).has_value(), "a merged sidecar can be merged again");
  }
}

}  // namespace grove
