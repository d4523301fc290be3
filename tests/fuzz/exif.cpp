#include <cmath>

#include "base/text.h"
#include "media/metadata.h"
#include "target.h"

namespace grove {

void fuzz(std::string_view input) {
  const MediaMetadata metadata = read_photo_metadata(MemoryFile(input).path());
  for (const auto& text : {metadata.camera_make, metadata.camera_model, metadata.lens_model})
    require(is_valid_utf8(text.value_or("")), "texts can be catalogued");
  require(std::abs(metadata.lat.value_or(0)) <= 90 && std::abs(metadata.lon.value_or(0)) <= 180,
          "a position is on earth");
  require(metadata.width >= 0 && metadata.height >= 0, "a size is not negative");
}

}  // namespace grove
