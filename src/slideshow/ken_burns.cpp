/*
 * Moves a window over an enlarged photo to give it slow zooms and pans. The slide's position picks
 * the motion, the time picks the window, and the window is resampled to the frame's size.
 */
#include "slideshow/ken_burns.h"

#include <algorithm>
#include <cmath>

namespace grove {
namespace {

// More than the largest zoom, 1.1, so the window keeps at least the frame's resolution. For 1920
// by 1080 the canvas is 2150 by 1210, and its narrowest window about 1955 wide.
constexpr double kCanvasScale = 1.12;

constexpr std::array<KenBurnsPreset, 4> kPresets = {{
    {.zoom_start = 1.0, .zoom_end = 1.08},
    {.zoom_start = 1.04, .zoom_end = 1.1, .pan_x_start = -0.65, .pan_x_end = 0.65},
    {.zoom_start = 1.1, .zoom_end = 1.04, .pan_x_start = 0.65, .pan_x_end = -0.65},
    {.zoom_start = 1.04, .zoom_end = 1.1, .pan_y_start = 0.55, .pan_y_end = -0.55},
}};

}  // namespace

const KenBurnsPreset& ken_burns_preset(std::size_t position) {
  return kPresets[position % kPresets.size()];
}

PixelSize ken_burns_canvas(PixelSize frame) {
  const auto enlarged = [](std::uint32_t side) { return static_cast<std::uint32_t>(std::lround(kCanvasScale * side)); };
  return {enlarged(frame.width), enlarged(frame.height)};
}

SourceWindow ken_burns_window(PixelSize canvas, const KenBurnsPreset& preset, double time) {
  const auto now = [share = std::clamp(time, 0.0, 1.0)](double start, double end) {
    return start + (end - start) * share;
  };
  const double zoom = now(preset.zoom_start, preset.zoom_end);
  const auto window_edge = [&](double side, double pan_start, double pan_end) {
    const auto centre = [&](double at_zoom, double pan) { return side / 2 + (side - side / at_zoom) / 2 * pan; };
    // The centre itself moves evenly from start to end. Interpolating pan and zoom apart and
    // multiplying them would bend the motion.
    const double middle = now(centre(preset.zoom_start, pan_start), centre(preset.zoom_end, pan_end));
    // Keeps the window inside the canvas. The zoom must be at least 1, or the upper limit falls
    // below 0.
    return std::clamp(middle - side / zoom / 2, 0.0, side - side / zoom);
  };
  return {.left = window_edge(canvas.width, preset.pan_x_start, preset.pan_x_end),
          .top = window_edge(canvas.height, preset.pan_y_start, preset.pan_y_end),
          .width = canvas.width / zoom,
          .height = canvas.height / zoom};
}

void render_ken_burns_frame(WorkerPool& pool, Image& frame, const Image& canvas, const KenBurnsPreset& preset,
                            double time) {
  resample_bicubic_parallel(pool, frame, canvas, ken_burns_window(canvas.size(), preset, time));
}

}  // namespace grove
