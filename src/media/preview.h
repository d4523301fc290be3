#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "media/classification.h"
#include "media/image.h"
#include "platform/descriptor.h"

// The target only ever holds a whole file, and no failure leaves another behind. Any thread.

namespace grove {

inline constexpr std::uint32_t kThumbnailEdge = 512;
inline constexpr std::uint32_t kHdPreviewEdge = 1600;

/// Writes an upright JPEG of a photo or of a video's frame, no side longer than `max_edge`, creating the target's
/// folder. Answers the photo's full upright size, or 0 × 0 when ffmpeg made the file. `orientation` is the photo's
/// `MediaMetadata::orientation`, if that is at hand.
PixelSize generate_preview_image(const Path& source, const Path& target, const MediaClass& media_class,
                                 std::uint32_t max_edge, std::optional<std::uint32_t> orientation = std::nullopt);

/// The same for a source that is read through the files that `open` answers, anew for each read, and never by a name;
/// `name` is for messages.
PixelSize generate_preview_image(const std::function<Descriptor()>& open, const Path& name, const Path& target,
                                 const MediaClass& media_class, std::uint32_t max_edge,
                                 std::optional<std::uint32_t> orientation = std::nullopt);

/// The road for photos that `decode_image` rejects. The target's folder must exist.
void ffmpeg_image_fallback(const Path& source, const Path& target, std::uint32_t max_edge);

}  // namespace grove
