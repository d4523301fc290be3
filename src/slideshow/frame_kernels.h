#pragma once

#include "base/worker_pool.h"
#include "media/image.h"

// The pixel work of transitions, spread over `pool`. All frames of a call are RGB and of one size.

namespace grove {

/// Factors and weights count in 256ths.
inline constexpr std::uint32_t kWholeWeight = 256;

/// Darkens `source` to `factor`. The two frames may be the same.
void fade_frame_parallel(WorkerPool& pool, Image& target, const Image& source, std::uint32_t factor);

/// Mixes `weight_b` of `b` with the rest of `a`.
void blend_frames_parallel(WorkerPool& pool, Image& target, const Image& a, const Image& b, std::uint32_t weight_b);

/// `incoming` pushes `outgoing` out to the left, slowly at first and at last, as `progress` goes from 0 to 1.
void render_slide_push(WorkerPool& pool, Image& target, const Image& outgoing, const Image& incoming, double progress);

}  // namespace grove
