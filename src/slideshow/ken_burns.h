#pragma once

#include "slideshow/bicubic.h"

namespace grove {

/// The motion of one slide, from its first frame to its last. A zoom of 1 shows the whole canvas. A pan is a share of
/// the margin around the zoomed window, from -1 (left or top) to 1.
struct KenBurnsPreset {
  double zoom_start = 1;
  double zoom_end = 1;
  double pan_x_start = 0;
  double pan_x_end = 0;
  double pan_y_start = 0;
  double pan_y_end = 0;
};

/// Four motions take turns, by the slide's position in the whole show.
const KenBurnsPreset& ken_burns_preset(std::size_t position);

/// The size that a photo is fitted into, so that it has room to move in `frame`.
PixelSize ken_burns_canvas(PixelSize frame);

/// What is seen of the canvas at `time`, which runs from 0 to 1.
SourceWindow ken_burns_window(PixelSize canvas, const KenBurnsPreset& preset, double time);

void render_ken_burns_frame(WorkerPool& pool, Image& frame, const Image& canvas, const KenBurnsPreset& preset,
                            double time);

}  // namespace grove
