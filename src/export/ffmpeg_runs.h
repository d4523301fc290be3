#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/image.h"
#include "platform/descriptor.h"

// What the export has ffmpeg write. None of these has a time limit.

namespace grove {

/// The range that all of the export's encoders keep to: 35 to 100.
int clamp_quality(std::uint8_t quality);

/// From 32 for the lowest quality down to 18 for the highest.
int quality_to_crf(std::uint8_t quality);

struct VideoRun {
  /// Read through the descriptor, by no name.
  std::shared_ptr<const Descriptor> source;
  /// For messages.
  Path name;
  /// Stays as ffmpeg left it, also after a failure.
  Path output;
  /// As `container_format_for` names it.
  std::string_view container;
  /// Ends ffmpeg and fails the run.
  const std::atomic<bool>& cancelled;
};

/// Copies the streams as they are, without the container's metadata.
void strip_video_metadata(const VideoRun& run);

/// Encodes as H.264 and AAC, with even sides of at most `max_edge`. It never enlarges.
void compress_video(const VideoRun& run, std::uint32_t max_edge, std::uint8_t quality, bool strip);

/// The bytes of a lossy WebP file. Alpha is dropped.
std::string encode_webp_ffmpeg(const Image& image, std::uint8_t quality);

}  // namespace grove
