/*
 * Renders an edited copy of a photo into bytes in memory. `render_crop` decodes, straightens,
 * crops and adjusts the colours, moving the picture from step to step; `render_crop_file` then
 * adds the EXIF data and encodes. Pictures stay at 16 bits up to the colour step where that can
 * matter, and otherwise take the 8-bit way.
 */
#include "media/render_crop.h"

#include <algorithm>
#include <cmath>

#include "media/adjust_colours.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/exif_copy.h"
#include "media/straighten.h"

namespace grove {
namespace {

constexpr int kJpegQuality = 92;

struct PixelSpan {
  std::uint32_t start;
  std::uint32_t length;
};

// Rounds the two edges, not the length, so that neighbouring crops meet exactly: of 5 pixels, the
// first half gets 0 to 3 and the second 3 to 5. `pixels` must not be 0, or `pixels - 1` would wrap
// around.
PixelSpan pixel_span(double start, double length, std::uint32_t pixels) {
  // The comparison is also false for NaN, which thus becomes 0 and never reaches the conversion to
  // an integer.
  const auto fraction = [](double value) { return value > 0 ? std::min(value, 1.0) : 0; };
  const auto edge = [&](double at) { return static_cast<std::uint32_t>(std::round(fraction(at) * pixels)); };
  const std::uint32_t first = std::min(edge(start), pixels - 1);
  const std::uint32_t end = edge(fraction(start) + fraction(length));
  return {first, end > first ? end - first : 1};
}

template <class Sample>
BasicImage<Sample> cropped(BasicImage<Sample> image, const CropRect& rect) {
  // Also keeps a side of 0 away from `pixel_span`.
  if (image.pixels.empty()) fail("Quellbild hat ungültige Abmessungen.");
  const auto [left, width] = pixel_span(rect.x, rect.width, image.width);
  const auto [top, height] = pixel_span(rect.y, rect.height, image.height);
  if (PixelSize{width, height} == image.size()) return image;
  return crop_image(image, left, top, {width, height});
}

// Step by step, so that no more than two full pictures are alive at a time.
Image render_crop(const Path& source, const MediaClass& media_class, const CropRect& rect,
                  const ImageAdjustments& adjustments) {
  WorkerPool pool(processor_count());
  const auto [quarter_turns, fine_degrees] = straightening_for(adjustments.rotation_deg);

  // Only the colour steps gain from 16 bits, and only where no resampling comes before them.
  std::optional<DeepImage> deep;
  if (media_class.media_type == MediaType::image && fine_degrees == 0 && !adjustments_are_identity(adjustments))
    deep = decode_deep_image(source, {.max_bytes = kEditorDecodeLimit});
  // A deep picture with alpha leaves this path and is reduced to 8 bits below, which saves
  // decoding it a second time.
  if (deep && deep->channels == kRgb) {
    deep = rotate_quarter_turns(std::move(*deep), quarter_turns);
    deep = cropped(std::move(*deep), rect);
    return apply_image_adjustments(*deep, adjustments, pool);
  }

  Image image = deep ? to_eight_bit(*deep) : load_crop_source(source, media_class);
  // Releases the 16-bit samples before the next steps allocate pictures of their own.
  deep.reset();
  image = rotate_quarter_turns(std::move(image), quarter_turns);
  if (fine_degrees != 0) image = rotate_bilinear_parallel(std::move(image), fine_degrees, pool);
  // Must follow both rotations, because the rectangle is given in fractions of the straightened
  // picture.
  image = cropped(std::move(image), rect);
  return apply_image_adjustments(std::move(image), adjustments, pool);
}

}  // namespace

RenderedFile render_crop_file(const Path& source, const MediaClass& media_class, const CropRect& rect,
                              CopyFormat format, const ImageAdjustments& adjustments) {
  Image image = render_crop(source, media_class, rect, adjustments);
  // Taken now, since the PNG branch moves the image away before the size is returned.
  const PixelSize size = image.size();
  const std::string exif = exif_for_copy(source, size);
  if (format == CopyFormat::png)
    return {with_prefix("PNG-Speichern fehlgeschlagen: ", [&] { return encode_png(to_rgba(std::move(image)), exif); }),
            size};
  return {with_prefix("JPEG-Speichern fehlgeschlagen: ",
                      [&] { return encode_jpeg(image, kJpegQuality, JpegChroma::by_quality, exif); }),
          size};
}

}  // namespace grove
