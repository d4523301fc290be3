#pragma once

#include "base/worker_pool.h"
#include "media/image.h"

// Angles are degrees, clockwise. The page's `rotation.ts` previews the same rules.

namespace grove {

/// False for an angle that is too small to count, or not finite.
bool is_rotation(double degrees);

/// An angle as exact quarter turns, and a rest of at most 45 degrees either way.
struct Straightening {
  int quarter_turns = 0;
  /// 0 when nothing has to be resampled.
  double fine_degrees = 0;
};

Straightening straightening_for(double degrees);

/// Rotates about the centre on a canvas of the same size, enlarged just enough to leave no corner empty. A picture of a
/// single row or column stays as it is. Waits for `pool`.
Image rotate_bilinear_parallel(Image image, double degrees, WorkerPool& pool);

}  // namespace grove
