#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/time.h"
#include "media/classification.h"
#include "platform/descriptor.h"
#include "platform/paths.h"

namespace grove {

struct MediaMetadata {
  /// Upright; 0 when unknown.
  std::int32_t width = 0;
  std::int32_t height = 0;

  std::optional<double> duration_sec;
  std::optional<std::string> video_codec;
  std::optional<std::string> audio_codec;
  std::optional<std::string> container_format;
  bool is_interlaced = false;

  std::optional<std::string> camera_make;
  std::optional<std::string> camera_model;
  std::optional<std::string> lens_model;
  std::optional<std::uint32_t> iso;
  std::optional<std::string> aperture;
  std::optional<std::string> shutter_speed;
  std::optional<std::string> focal_length;

  /// Both or neither.
  std::optional<double> lat;
  std::optional<double> lon;

  /// Negative before 1970; 0 only until the date chain has run.
  Epoch taken_at = 0;
  /// "exif", "container", "filename" or "filesystem".
  std::string date_source;

  /// Not catalogued: handed to `generate_preview_image`, it saves reading the EXIF data again.
  std::uint32_t orientation = 1;
};
JSON_RECORD(MediaMetadata, width, height, duration_sec, video_codec, audio_codec, container_format, is_interlaced,
            camera_make, camera_model, lens_model, iso, aperture, shutter_speed, focal_length, lat, lon, taken_at,
            date_source, orientation);

/// Reads what a photo's EXIF data or ffprobe tell. Never fails: what cannot be read stays empty, and the capture time
/// falls back on the file's name (if allowed) and then on its times. Any thread.
MediaMetadata extract_media_metadata(const Path& path, const MediaClass& media_class, bool filename_date_heuristic);

/// The same for the open `file`, which is read through itself and never by a name; `name` is the file's name, for the
/// date that it may hold.
MediaMetadata extract_media_metadata(const Descriptor& file, const Path& name, const MediaClass& media_class,
                                     bool filename_date_heuristic);

/// Its two halves, without the fallbacks for the capture time.
MediaMetadata read_photo_metadata(const Path& path);
MediaMetadata read_video_metadata(const Path& path);

}  // namespace grove
