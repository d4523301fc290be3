#include "media/metadata.h"

#include <algorithm>

#include "media/capture_dates.h"
#include "platform/files.h"
#include "platform/open_folder.h"

namespace grove {
namespace {

/// This machine's clock now, as a capture time.
Epoch wall_clock_now() {
  const Epoch now = now_epoch();
  return wall_clock_at(now).value_or(now);
}

/// A copy is created later than it was modified, an edited file earlier: the earlier time is nearer to the capture.
/// File times are instants; the photo was taken by the clock of this machine's zone, the best guess there is.
Epoch earliest_file_time(const std::optional<FileStatus>& status) {
  if (!status) return wall_clock_now();
  // The dates of old scans may be their file times, as the program itself sets them. Some file systems answer 0 for a
  // time that they never recorded.
  const auto usable = [](const std::optional<FileTime>& time) {
    return time && is_possible_capture_time(time->seconds) ? std::optional(time->seconds) : std::nullopt;
  };
  const auto modified = usable(status->modified);
  const auto created = usable(status->created);
  std::optional<Epoch> earliest = modified ? modified : created;
  if (modified && created) earliest = std::min(*modified, *created);
  const auto wall_clock = earliest ? wall_clock_at(*earliest) : std::nullopt;
  return wall_clock.value_or(wall_clock_now());
}

/// Reads the file at `readable`, and falls back on the date in `name` and then on the file's times.
MediaMetadata read_metadata(const Path& readable, const Path& name, const MediaClass& media_class,
                            bool filename_date_heuristic) {
  MediaMetadata metadata =
      media_class.media_type == MediaType::video ? read_video_metadata(readable) : read_photo_metadata(readable);
  // The readers keep only possible dates, so 0 is none; a date before 1970 is a date.
  if (metadata.taken_at != 0) return metadata;

  const auto named_date = filename_date_heuristic ? date_from_filename(name) : std::nullopt;
  metadata.taken_at = named_date ? *named_date : earliest_file_time(try_file_status(readable));
  metadata.date_source = named_date ? "filename" : "filesystem";
  return metadata;
}

}  // namespace

MediaMetadata extract_media_metadata(const Path& path, const MediaClass& media_class, bool filename_date_heuristic) {
  return read_metadata(path, path, media_class, filename_date_heuristic);
}

MediaMetadata extract_media_metadata(const Descriptor& file, const Path& name, const MediaClass& media_class,
                                     bool filename_date_heuristic) {
  return read_metadata(reaching_name(file), name, media_class, filename_date_heuristic);
}

}  // namespace grove
