/*
 * Reads face boxes and measures their overlap; edges 0 and 2 bound one axis, 1 and 3 the other.
 */
#include "db/face_boxes.h"

#include <algorithm>
#include <cmath>

#include "base/failure.h"

namespace grove {
namespace {

constexpr FaceBox kWholePicture{0, 0, 1, 1};
constexpr float kSmallestUnion = 0.000001F;

// Boxes that do not meet give negative sides, which count as 0; otherwise two of them would
// multiply to a positive area.
float area_of(const FaceBox& box) {
  return std::fmax(box[2] - box[0], 0.0F) * std::fmax(box[3] - box[1], 0.0F);
}

}  // namespace

FaceBox parse_face_box(std::string_view json) {
  const auto edges = ignoring_failure([&] { return from_json_text<std::vector<double>>(json); });
  FaceBox box{};
  if (!edges || edges->size() != box.size()) return kWholePicture;
  std::ranges::copy(*edges, box.begin());
  return std::ranges::all_of(box, [](float edge) { return std::isfinite(edge); }) ? box : kWholePicture;
}

float box_overlap(const FaceBox& one, const FaceBox& other) {
  const float shared = area_of({std::fmax(one[0], other[0]), std::fmax(one[1], other[1]), std::fmin(one[2], other[2]),
                                std::fmin(one[3], other[3])});
  // The shared area lies in both boxes, so it is taken off once: {0, 0, 2, 2} and {1, 0, 3, 2}
  // share 2 of 4 + 4 - 2 = 6, which gives 0.33.
  const float together = area_of(one) + area_of(other) - shared;
  return together > kSmallestUnion ? shared / together : 0;
}

}  // namespace grove
