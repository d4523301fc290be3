#pragma once

#include "base/worker_pool.h"
#include "media/image.h"

namespace grove {

/// Doubles each sample's difference from a Gaussian blur of `sigma`, where that difference exceeds 2: noise and soft
/// gradients stay as they are. The picture's edges are repeated outwards. Waits for `pool`.
Image unsharp_mask(Image image, float sigma, WorkerPool& pool);

}  // namespace grove
