#pragma once

#include "ai/faces/detection.h"

namespace grove {

inline constexpr std::uint32_t kAlignedSide = 112;

/// Where the recogniser expects the landmarks, in pixels.
inline constexpr Landmarks kFaceTemplate{
    {{38.2946F, 51.6963F}, {73.5318F, 51.5014F}, {56.0252F, 71.7366F}, {41.5493F, 92.3655F}, {70.7299F, 92.2041F}}};

/// Both are RGB.
struct AlignedFace {
  /// Turned, scaled and moved onto the template; without usable landmarks, a plain square around the box.
  Image aligned;
  /// The face with a margin, for the screen.
  Image display_crop;
};

/// Cuts a face out of the photo in which it was found. Fails for one that is too small to be recognised.
AlignedFace align_face(const Image& photo, const DetectedFace& face);

/// The two halves of `align_face`, for a caller that needs the display crop only later. Each fails as it does.
Image align_for_recogniser(const Image& photo, const DetectedFace& face);
Image cut_display_crop(const Image& photo, const DetectedFace& face);

}  // namespace grove
