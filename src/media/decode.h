#pragma once

#include <cstdint>
#include <optional>

#include "base/failure.h"
#include "media/classification.h"
#include "media/image.h"
#include "media/resize.h"
#include "platform/descriptor.h"

// Any thread. Decodes that together would need too much memory wait for one another.

namespace grove {

inline constexpr std::uint32_t kMaxImageEdge = 24'000;

/// How large a photo's pixels may be at full size in the file's own depth, and as the decoded picture holds them.
inline constexpr std::uint64_t kPreviewDecodeLimit = 256 << 20;
inline constexpr std::uint64_t kEditorDecodeLimit = 512 << 20;

struct DecodeOptions {
  std::uint64_t max_bytes = kPreviewDecodeLimit;
  /// A picture with a longer side is refused.
  std::uint32_t edge_limit = kMaxImageEdge;
  /// Reduces the picture to `fit_inside` this edge while it is read: far cheaper than resizing it afterwards.
  std::optional<std::uint32_t> max_edge;
  ResizeFilter filter = ResizeFilter::catmull_rom;
  /// The file's EXIF orientation, if the caller has read it already. 1 leaves the picture as it is stored.
  std::optional<std::uint32_t> orientation;
  /// In place of `max_edge`: the upright size that the picture is to have, be it larger than its own.
  std::optional<PixelSize> exact_size;
};

struct DecodedImage {
  /// Upright; with alpha if the file has it.
  Image image;
  /// The upright size before any reduction.
  PixelSize full_size;
};

/// The file is damaged or of a kind that we cannot decode ourselves. ffmpeg may still read it.
class UndecodableImage : public Failure {
 public:
  using Failure::Failure;
};

/// Starts the image libraries. Call it in `main` after `prepare_process`, while there is only one thread: libvips sets
/// an environment variable as it starts, and a process that another thread starts at that moment would be handed a
/// broken environment. A library that cannot start fails again with the first photo that needs it.
void prepare_image_libraries();

/// Decodes JPEG, PNG, GIF, BMP, TIFF, WebP, HEIF or AVIF in this process, going by the content. Fails with an
/// `UndecodableImage`, or with a plain `Failure` when the file cannot be opened or exceeds the limits.
DecodedImage decode_image(const Path& path, const DecodeOptions& options = {});

/// The same for a file that is open already, whose position is at its start. It takes the file.
DecodedImage decode_image(Descriptor file, const DecodeOptions& options = {});

/// The same with all 16 bits of a PNG or TIFF file that has them. None for any other file, which costs only a look at
/// its header, and for one that is undecodable.
std::optional<DeepImage> decode_deep_image(const Path& path, const DecodeOptions& options = {});
std::optional<DeepImage> decode_deep_image(Descriptor file, const DecodeOptions& options = {});

/// The upright size by the file's header, however many pixels that is. Fails like `decode_image`.
PixelSize read_image_size(const Path& path, std::uint32_t orientation);
PixelSize read_image_size(Descriptor file, std::uint32_t orientation);

/// Has ffmpeg decode a photo at full size. No EXIF orientation is applied.
Image decode_via_ffmpeg_frame(const Path& path);

/// The same for a file that is open already, which ffmpeg reads through that and by no name.
Image decode_via_ffmpeg_frame(Descriptor file, const Path& name);

/// A photo at full size and upright, within the editor's limit; through ffmpeg if need be. Refuses a video.
Image load_crop_source(const Path& path, const MediaClass& media_class);

}  // namespace grove
