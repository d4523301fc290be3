#pragma once

#include "base/worker_pool.h"
#include "media/image.h"
#include "media/image_adjustments.h"

namespace grove {

/// Whether the record changes nothing at all. A value that is not finite counts as 0.
bool adjustments_are_identity(const ImageAdjustments& adjustments);

/// Applies everything but the rotation: the colour steps in 64-bit floats, clamped only at their end, and then the
/// sharpening. Alpha passes the colour steps untouched. Waits for `pool`.
Image apply_image_adjustments(Image image, const ImageAdjustments& adjustments, WorkerPool& pool);

/// The same from all 16 bits of a picture without alpha.
Image apply_image_adjustments(const DeepImage& image, const ImageAdjustments& adjustments, WorkerPool& pool);

}  // namespace grove
