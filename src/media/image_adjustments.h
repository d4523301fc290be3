/*
 * Holds the editor's settings as plain numbers and one flag, together with a JSON form in which
 * each field is marked as defaulted.
 */
#pragma once

#include "base/json.h"

namespace grove {

/// The editor's settings. As they start out, they change nothing.
struct ImageAdjustments {
  double exposure_ev = 0;
  double highlights = 0;
  double shadows = 0;
  double brightness = 0;
  double contrast = 0;
  double saturation = 0;
  double warmth = 0;
  double tint = 0;
  double sepia = 0;
  double sharpen = 0;
  bool grayscale = false;
  // `render_crop` has `straightening_for` split this into quarter turns and a fine angle; with a
  // fine angle of 0 it skips the resampling step.
  double rotation_deg = 0;
};
JSON_RECORD(ImageAdjustments, (exposure_ev, .defaulted = true), (highlights, .defaulted = true),
            (shadows, .defaulted = true), (brightness, .defaulted = true), (contrast, .defaulted = true),
            (saturation, .defaulted = true), (warmth, .defaulted = true), (tint, .defaulted = true),
            (sepia, .defaulted = true), (sharpen, .defaulted = true), (grayscale, .defaulted = true),
            (rotation_deg, .defaulted = true));

}  // namespace grove
