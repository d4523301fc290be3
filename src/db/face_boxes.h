#pragma once

#include "db/records.h"

namespace grove {

/// Two boxes that overlap by more than this show the same face.
inline constexpr float kSameFaceOverlap = 0.35F;

/// Reads the column `bbox_json`. Anything but an array of four numbers gives the whole picture.
FaceBox parse_face_box(std::string_view json);

/// The intersection over the union, from 0 to 1.
float box_overlap(const FaceBox& one, const FaceBox& other);

}  // namespace grove
