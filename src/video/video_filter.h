#pragma once

#include <string>
#include <string_view>

namespace grove {

/// ffmpeg's "-vf" for a re-encode: even sides, square pixels, and no cropping.
///
/// `deint` is "auto" (frames marked as interlaced), "on" or "auto_25p" (all frames), "bob_50p" (a frame for every
/// field) or anything else (none). `aspect` is "4:3", "16:9" or anything else (the stored display shape).
std::string build_video_filter(std::string_view deint, std::string_view aspect);

}  // namespace grove
