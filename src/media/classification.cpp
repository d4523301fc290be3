/*
 * Sorts a path into image, video or legacy video by looking up its extension, in lower case, in
 * three fixed tables. A path without an extension, or with one that no table lists, gets no class.
 */
#include "media/classification.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kImages[] = {"jpg",  "jpeg", "png",  "gif",  "bmp", "tif",
                                        "tiff", "webp", "heic", "heif", "avif"};
constexpr std::string_view kVideos[] = {"mp4", "m4v", "mkv", "mov", "webm"};
// Keep the tables disjoint: an extension listed both here and in `kImages` would come out as an
// image flagged as legacy video.
constexpr std::string_view kLegacyVideos[] = {"avi", "wmv", "asf", "mpg", "mpeg", "m2v", "vob",  "3gp",  "3g2", "flv",
                                              "f4v", "mod", "tod", "mts", "m2ts", "ogm", "divx", "rmvb", "dv",  "rm"};

}  // namespace

std::optional<MediaClass> classify_media_file(const Path& path) {
  const auto extension = file_extension(path);
  if (!extension) return std::nullopt;

  const std::string lower = to_lower(*extension);
  const auto is_among = [&](std::span<const std::string_view> table) {
    return std::ranges::find(table, lower) != table.end();
  };
  const bool is_image = is_among(kImages);
  const bool is_legacy_video = is_among(kLegacyVideos);
  if (!is_image && !is_legacy_video && !is_among(kVideos)) return std::nullopt;

  // `a.jpeg` and `a.JPG` share one tag, while "tif" and "tiff" keep separate ones.
  return MediaClass{lower == "jpeg" ? "JPG" : to_upper(*extension), is_image ? MediaType::image : MediaType::video,
                    is_legacy_video};
}

}  // namespace grove
