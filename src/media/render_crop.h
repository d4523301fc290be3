#pragma once

#include "media/classification.h"
#include "media/image.h"
#include "media/image_adjustments.h"

namespace grove {

/// In fractions of the straightened picture. Each is clamped to [0, 1], and at least one pixel is kept.
struct CropRect {
  double x = 0;
  double y = 0;
  double width = 1;
  double height = 1;
};

enum class CopyFormat { jpg, png };

struct RenderedFile {
  /// A JPEG, or a PNG with alpha; 8 bits a channel, with the source's EXIF data as `exif_for_copy` makes them over.
  std::string bytes;
  PixelSize size;
};

/// Decodes a photo, straightens, crops and adjusts it in that order, and encodes the result. It writes nothing, and
/// keeps all processors busy. Any thread.
RenderedFile render_crop_file(const Path& source, const MediaClass& media_class, const CropRect& rect,
                              CopyFormat format, const ImageAdjustments& adjustments);

}  // namespace grove
