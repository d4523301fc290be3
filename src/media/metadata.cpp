#include "media/metadata.h"

#include <algorithm>

#include "media/capture_dates.h"
#include "platform/files.h"

namespace grove {
namespace {

/// A copy is created later than it was modified, an edited file earlier: the earlier time is nearer to the capture.
Epoch earliest_file_time(const Path& path) {
  const auto status = try_file_status(path);
  if (!status) return now_epoch();
  // The dates of old scans may be their file times, as the program itself sets them. Some file systems answer 0 for a
  // time that they never recorded.
  const auto usable = [](const std::optional<FileTime>& time) {
    return time && is_possible_capture_time(time->seconds) ? std::optional(time->seconds) : std::nullopt;
  };
  const auto modified = usable(status->modified);
  const auto created = usable(status->created);
  if (modified && created) return std::min(*modified, *created);
  return modified.value_or(created.value_or(now_epoch()));
}

}  // namespace

MediaMetadata extract_media_metadata(const Path& path, const MediaClass& media_class, bool filename_date_heuristic) {
  MediaMetadata metadata =
      media_class.media_type == MediaType::video ? read_video_metadata(path) : read_photo_metadata(path);
  // The readers keep only possible dates, so 0 is none; a date before 1970 is a date.
  if (metadata.taken_at != 0) return metadata;

  const auto named_date = filename_date_heuristic ? date_from_filename(path) : std::nullopt;
  metadata.taken_at = named_date ? *named_date : earliest_file_time(path);
  metadata.date_source = named_date ? "filename" : "filesystem";
  return metadata;
}

}  // namespace grove
