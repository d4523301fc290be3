#pragma once

#include <deque>
#include <future>
#include <span>

#include "media/image.h"
#include "slideshow/slideshow_records.h"

namespace grove {

struct PhotoSlide {
  Path path;
  /// In the whole show, counted from 0.
  std::size_t position = 0;
  std::optional<SlideSource> source;
};

/// A photo upright, whole and centred on a black RGB canvas.
using SlideImage = Image;

/// Decodes within the limits of previews; through ffmpeg and a file in `temporary_folder` if need be. Any thread.
SlideImage load_slide_image(const PhotoSlide& slide, PixelSize canvas, const Path& temporary_folder);

/// Loads a few slides ahead of the renderer, each on a thread of its own. Destroying it waits for those.
class SlideLoader {
 public:
  /// `slides` must outlive it.
  SlideLoader(std::span<const PhotoSlide> slides, PixelSize canvas, Path temporary_folder);

  /// Waits for the next slide, or fails as loading it did. Once for each slide.
  SlideImage next();

 private:
  void load_ahead();

  std::span<const PhotoSlide> waiting_;
  PixelSize canvas_;
  Path temporary_folder_;
  std::deque<std::future<SlideImage>> loading_;
};

}  // namespace grove
