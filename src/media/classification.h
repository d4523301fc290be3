#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "platform/paths.h"

namespace grove {

enum class MediaType { image, video };
JSON_ENUM(MediaType, image, video);

struct MediaClass {
  /// The extension in upper case, and "JPG" for "jpeg".
  std::string format_tag;
  MediaType media_type = MediaType::image;
  bool is_legacy_video = false;
};

/// The one rule for what belongs in the library. It goes by the name alone; none for a file that is no medium.
std::optional<MediaClass> classify_media_file(const Path& path);

}  // namespace grove
