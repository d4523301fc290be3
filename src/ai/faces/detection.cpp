/*
 * Finds faces with YuNet. The photo is scaled to fit a square of 640 pixels and laid out in colour
 * planes; the detector's answers for three strides are then read cell by cell through `Grid`, and
 * overlapping finds are thinned out. The scaled size travels with the tensor, because positions
 * are given as fractions of the picture without its padding, and so hold for the photo at any
 * size.
 */
#include "ai/faces/detection.h"

#include <algorithm>
#include <cmath>

#include "base/failure.h"
#include "db/face_boxes.h"
#include "media/resize.h"

namespace grove {
namespace {

constexpr std::uint32_t kInputSide = 640;
constexpr std::array<std::size_t, 3> kStrides{8, 16, 32};
constexpr float kLowestScore = 0.65F;
// Keeps `exp` finite: e^20 is about 4.9 * 10^8, which a float holds even after the largest stride
// is multiplied in.
constexpr float kLargestLogSize = 20;
/// As a fraction of the photo's width or height.
constexpr float kSmallestSide = 0.025F;
constexpr std::size_t kBoxValues = 4;
constexpr std::size_t kLandmarkValues = 10;

float clamp_to_unit(float value) {
  return std::clamp(value, 0.0F, 1.0F);
}

/// The detector's answers for the cells of one stride.
class Grid {
 public:
  // Keeps only spans into the outputs, which must outlive the grid.
  Grid(std::span<const OutputTensor> outputs, std::size_t stride, PixelSize scaled_size)
      : stride_(stride), columns_(kInputSide / stride), scaled_size_(scaled_size) {
    // Exports of the detector differ in what lies between the kind and the stride, so only the two ends count. A
    // later output of the same kind and stride wins.
    for (const OutputTensor& output : outputs) {
      if (stride_of(output.name) != stride) continue;
      if (std::span<const float>* values = values_of_kind(output.name)) *values = output.values;
    }
  }

  std::size_t cell_count() const {
    // The shortest answer sets the count, so no cell reads past the end of one, and a missing kind
    // leaves no cells. Landmarks do not count here, as a face may lack them. Stride 8 has 80
    // columns and so at most 6400 cells.
    return std::min({classes_.size(), objectness_.size(), boxes_.size() / kBoxValues, columns_ * columns_});
  }

  std::optional<DetectedFace> face_in(std::size_t cell) const {
    // The geometric mean of both: 0.9 and 0.5 give about 0.67, which is just enough.
    const float score = std::sqrt(clamp_to_unit(classes_[cell]) * clamp_to_unit(objectness_[cell]));
    // Negated, so that a NaN is turned away as well.
    if (!(score >= kLowestScore)) return std::nullopt;
    const auto box = box_in(cell);
    if (!box) return std::nullopt;
    return DetectedFace{*box, score, landmarks_in(cell)};
  }

 private:
  static std::optional<std::size_t> stride_of(std::string_view name) {
    if (name.ends_with("_8")) return 8;
    if (name.ends_with("_16") && name.size() >= 3) return 16;
    if (name.ends_with("_32") && name.size() >= 3) return 32;
    return std::nullopt;
  }

  std::span<const float>* values_of_kind(std::string_view name) {
    const auto is = [&](std::string_view prefix) { return name.size() > prefix.size() && name.starts_with(prefix); };
    if (is("cls_")) return &classes_;
    if (is("obj_")) return &objectness_;
    if (is("kps_")) return &landmarks_;
    if (is("bbox_")) return &boxes_;
    return nullptr;
  }

  std::optional<FaceBox> box_in(std::size_t cell) const {
    const auto values = boxes_.subspan(cell * kBoxValues, kBoxValues);
    const FacePoint centre = to_pixels(cell, values[0], values[1]);
    const float width = to_length(values[2]);
    const float height = to_length(values[3]);
    // One NaN or infinity spoils the whole sum. This has to be asked before the clamping, which
    // would turn an infinity into an ordinary edge.
    if (!std::isfinite(centre.x + centre.y + width + height)) return std::nullopt;

    const FacePoint first = to_fractions({centre.x - width / 2, centre.y - height / 2});
    const FacePoint last = to_fractions({centre.x + width / 2, centre.y + height / 2});
    // Measured after the clamping, so only the part inside the picture counts. Where that is 640
    // pixels wide, a box must be wider than 16.
    if (last.x - first.x <= kSmallestSide || last.y - first.y <= kSmallestSide) return std::nullopt;
    return FaceBox{first.x, first.y, last.x, last.y};
  }

  std::optional<Landmarks> landmarks_in(std::size_t cell) const {
    // The face is kept without landmarks, and its alignment then falls back to a square around the
    // box.
    if (landmarks_.size() < (cell + 1) * kLandmarkValues) return std::nullopt;
    const auto values = landmarks_.subspan(cell * kLandmarkValues, kLandmarkValues);
    if (std::ranges::any_of(values, [](float value) { return std::isnan(value); })) return std::nullopt;
    Landmarks points;
    for (std::size_t index = 0; index < points.size(); ++index)
      points[index] = to_fractions(to_pixels(cell, values[2 * index], values[2 * index + 1]));
    return points;
  }

  FacePoint to_pixels(std::size_t cell, float dx, float dy) const {
    const std::size_t row = cell / columns_;
    // Offsets are in cells. At stride 16 there are 40 columns, so cell 85 lies in row 2, column 5,
    // and a `dx` of 0.5 gives (0.5 + 5) * 16 = 88.
    return {(dx + float(cell % columns_)) * float(stride_), (dy + float(row)) * float(stride_)};
  }

  float to_length(float logarithm) const {
    // The detector gives the logarithm of a length in strides: 0 is one stride, and 1 at stride 32
    // is about 87 pixels.
    return std::exp(std::clamp(logarithm, -kLargestLogSize, kLargestLogSize)) * float(stride_);
  }

  FacePoint to_fractions(FacePoint point) const {
    // Points in the padding end at 1.
    return {clamp_to_unit(point.x / float(scaled_size_.width)), clamp_to_unit(point.y / float(scaled_size_.height))};
  }

  std::size_t stride_;
  std::size_t columns_;
  PixelSize scaled_size_;
  std::span<const float> classes_;
  std::span<const float> objectness_;
  std::span<const float> boxes_;
  std::span<const float> landmarks_;
};

}  // namespace

std::vector<float> to_planes(const Image& image, std::size_t side, PlaneOrder order) {
  // Starts as zeros, which remain as padding to the right of the image and below it. Neither side
  // of the image may exceed `side`, or its samples would run into the next row or plane.
  std::vector<float> planes(kRgb * side * side);
  for (std::size_t plane = 0; plane < kRgb; ++plane) {
    const std::size_t channel = order == PlaneOrder::red_first ? plane : kRgb - 1 - plane;
    for (std::size_t y = 0; y < image.height; ++y) {
      const std::uint8_t* samples = image.at(0, y) + channel;
      float* row = &planes[(plane * side + y) * side];
      // Stepping by the image's own channel count passes over an alpha channel.
      for (std::size_t x = 0; x < image.width; ++x) row[x] = samples[x * image.channels];
    }
  }
  return planes;
}

std::optional<YunetInput> build_yunet_input(const Image& photo) {
  if (photo.width == 0 || photo.height == 0) return std::nullopt;
  // The longer side becomes 640, also for a smaller photo: 4000 x 3000 gives 0.16 and so 640 x
  // 480.
  const float scale = float(kInputSide) / float(std::max(photo.width, photo.height));
  const auto scaled = [&](std::uint32_t side) {
    // A very narrow photo would lose a side: 10000 x 5 scales the 5 to 0.32, which rounds to 0 and
    // is raised to 1.
    return std::clamp(std::uint32_t(std::lround(float(side) * scale)), 1U, kInputSide);
  };
  const Image small = resize_image(photo, {scaled(photo.width), scaled(photo.height)}, ResizeFilter::triangle);
  return YunetInput{to_planes(small, kInputSide, PlaneOrder::blue_first), small.width, small.height};
}

std::vector<DetectedFace> detect_faces(OnnxSession& detector, const YunetInput& input) {
  const auto run = [&] { return detector.run(detector.input_name(), {1, kRgb, kInputSide, kInputSide}, input.tensor); };
  return decode_faces(with_prefix("YuNet Inferenz Fehler: ", run), {input.scaled_width, input.scaled_height});
}

std::vector<DetectedFace> decode_faces(std::span<const OutputTensor> outputs, PixelSize scaled_size) {
  std::vector<DetectedFace> candidates;
  for (const std::size_t stride : kStrides) {
    const Grid grid(outputs, stride, scaled_size);
    for (std::size_t cell = 0; cell < grid.cell_count(); ++cell) {
      if (const auto face = grid.face_in(cell)) candidates.push_back(*face);
    }
  }
  // Done once over all strides, since two of them may find the same face.
  return suppress_overlapping_faces(std::move(candidates), kSameFaceOverlap);
}

std::vector<DetectedFace> suppress_overlapping_faces(std::vector<DetectedFace> candidates, float threshold) {
  // With the best first, a face can only be dropped for one that scores at least as high. Equal
  // scores keep the order of strides and cells.
  std::ranges::stable_sort(candidates, std::greater(), &DetectedFace::score);
  std::vector<DetectedFace> kept;
  for (const DetectedFace& candidate : candidates) {
    const auto covers_it = [&](const DetectedFace& face) { return box_overlap(face.bbox, candidate.bbox) > threshold; };
    // Only kept faces can suppress: if A covers B, and B covers C but A does not, C stays.
    if (std::ranges::none_of(kept, covers_it)) kept.push_back(candidate);
  }
  return kept;
}

}  // namespace grove
