#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "media/image.h"
#include "platform/paths.h"

namespace grove {

/// The seconds at which a video is looked at: the middles of two, four or eight equal stretches, by its length.
std::vector<double> key_frame_times(std::optional<double> duration_sec);

/// A video's picture at that second, 320 pixels wide. Fails when ffmpeg finds none, takes too long or is cancelled.
Image grab_key_frame(const Path& video, double second, const std::atomic<bool>& cancelled);

}  // namespace grove
