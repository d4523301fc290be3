/*
 * Turns photos into canvas-sized images on background threads and hands them out in playing order.
 * Each photo is decoded straight to its fitted size; if that throws, a preview is written to the
 * temporary folder and decoded instead. The loader keeps a queue of futures, and taking the front
 * one starts the next waiting slide, so the order holds however long each decode takes.
 */
#include "slideshow/slide_image.h"

#include <algorithm>
#include <cmath>

#include "media/decode.h"
#include "media/exif.h"
#include "media/preview.h"
#include "platform/files.h"
#include "slideshow/slide_file.h"

namespace grove {
namespace {

// Caps the queued futures, and with them the decoding threads and the finished images waiting in
// memory.
constexpr std::size_t kSlidesAhead = 4;

/// The largest size of the photo's shape that the canvas holds. A small photo grows.
PixelSize fitted_size(PixelSize photo, PixelSize canvas) {
  // The smaller ratio lets both sides fit: 6000x4000 on 1920x1080 gives 0.32 and 0.27, so the
  // photo becomes 1620x1080.
  const double scale =
      std::min(static_cast<double>(canvas.width) / photo.width, static_cast<double>(canvas.height) / photo.height);
  const auto fitted = [&](std::uint32_t side, std::uint32_t room) {
    // A very flat photo would round to nothing: 10000x2 on 1920x1080 has a height of 0.384, which
    // becomes 1. Canvas sides must be at least 1, or the bounds of the clamp cross.
    return std::clamp(static_cast<std::uint32_t>(std::lround(side * scale)), 1U, room);
  };
  return {fitted(photo.width, canvas.width), fitted(photo.height, canvas.height)};
}

/// Each read opens it anew, from its start.
Descriptor open_photo(const PhotoSlide& slide) {
  return with_prefix("Bild öffnen fehlgeschlagen: ", [&] { return open_slide_file(slide.path, slide.source); });
}

Image decode_fitted(const PhotoSlide& slide, PixelSize canvas, std::uint32_t orientation) {
  // Both calls get the same orientation, so that the fitted size matches the shape that is
  // decoded.
  const PixelSize size = fitted_size(read_image_size(open_photo(slide), orientation), canvas);
  return decode_image(open_photo(slide), {.orientation = orientation, .exact_size = size}).image;
}

std::uint32_t read_orientation(const PhotoSlide& slide) {
  if (!slide.source) return read_exif_orientation(slide.path);
  return exif_orientation(Exif::read(open_photo(slide)));
}

void write_preview(const PhotoSlide& slide, const Path& preview, const MediaClass& media_class, std::uint32_t edge) {
  if (!slide.source) {
    generate_preview_image(slide.path, preview, media_class, edge);
  } else {
    generate_preview_image([&] { return open_photo(slide); }, slide.path, preview, media_class, edge);
  }
}

Image decode_through_preview(const PhotoSlide& slide, PixelSize canvas, const Path& temporary_folder) {
  const auto media_class = classify_media_file(slide.path);
  if (!media_class) fail("Bild konnte nicht geladen werden: {}", slide.path.native());
  // The position keeps slides that load at the same time apart: 7 gives "dec_00007.jpg".
  const Path preview = temporary_folder / fmt::format("dec_{:05}.jpg", slide.position);
  write_preview(slide, preview, *media_class, std::max(canvas.width, canvas.height));

  // Opened only to report a missing preview with its own message; the descriptor is dropped at
  // once.
  with_prefix("Fallback-Bild öffnen fehlgeschlagen: ", [&] { Descriptor::open_regular_file(preview); });
  // Without a source the preview is opened by its plain path, and orientation 1 leaves it
  // unturned.
  Image image =
      with_prefix("Fallback-Bild dekodieren fehlgeschlagen: ", [&] { return decode_fitted({preview}, canvas, 1); });
  ignoring_failure([&] { remove_file(preview); });
  return image;
}

// The photo must be RGB and no larger than the canvas, as the unsigned margins would wrap. An odd
// margin leaves its extra pixel at the right or bottom.
SlideImage centre_on_canvas(const Image& photo, PixelSize size) {
  auto canvas = SlideImage::blank(size);
  const std::size_t left = (size.width - photo.width) / 2;
  const std::size_t top = (size.height - photo.height) / 2;
  for (std::size_t y = 0; y < photo.height; ++y)
    std::copy_n(photo.at(0, y), photo.row_bytes(), canvas.at(left, top + y));
  return canvas;
}

}  // namespace

SlideImage load_slide_image(const PhotoSlide& slide, PixelSize canvas, const Path& temporary_folder) {
  // A failure to read the orientation leads to the fallback too; only a failure there reaches the
  // caller.
  auto photo = ignoring_failure([&] { return decode_fitted(slide, canvas, read_orientation(slide)); });
  if (!photo) photo = decode_through_preview(slide, canvas, temporary_folder);
  return centre_on_canvas(to_rgb(std::move(*photo)), canvas);
}

SlideLoader::SlideLoader(std::span<const PhotoSlide> slides, PixelSize canvas, Path temporary_folder)
    : waiting_(slides), canvas_(canvas), temporary_folder_(std::move(temporary_folder)) {
  load_ahead();
}

// Must not be called more often than there are slides, nor again after a failure, which leaves the
// spent future in front.
SlideImage SlideLoader::next() {
  SlideImage image = loading_.front().get();
  loading_.pop_front();
  load_ahead();
  return image;
}

void SlideLoader::load_ahead() {
  // The policy makes each load start now, not when it is asked for. Slide, canvas and folder are
  // copied into the task, so it needs neither the span nor the loader.
  for (; loading_.size() < kSlidesAhead && !waiting_.empty(); waiting_ = waiting_.subspan(1))
    loading_.push_back(std::async(std::launch::async, load_slide_image, waiting_.front(), canvas_, temporary_folder_));
}

}  // namespace grove
