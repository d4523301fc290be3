#pragma once

#include <array>
#include <optional>

#include "ai/onnx_session.h"
#include "db/records.h"
#include "media/image.h"

// YuNet finds the faces. Nothing here keeps state.

namespace grove {

struct FacePoint {
  float x = 0;
  float y = 0;
};

/// As seen in the picture: left eye, right eye, nose tip, left and right corner of the mouth.
using Landmarks = std::array<FacePoint, 5>;

/// Box and landmarks are fractions of the photo.
struct DetectedFace {
  FaceBox bbox{};
  float score = 0;
  std::optional<Landmarks> landmarks;
};

/// The photo in the upper left corner of a black square of 640 pixels.
struct YunetInput {
  std::vector<float> tensor;
  std::uint32_t scaled_width = 0;
  std::uint32_t scaled_height = 0;
};

/// Which colour the first of the three planes holds: YuNet takes blue first, SFace red first.
enum class PlaneOrder { blue_first, red_first };

/// What both face models take: square planes of the three colours with values from 0 to 255, black where the picture
/// does not reach. The picture must fit.
std::vector<float> to_planes(const Image& image, std::size_t side, PlaneOrder order);

/// None for a picture without pixels.
std::optional<YunetInput> build_yunet_input(const Image& photo);

/// The best face first. Fails only when the model does not run.
std::vector<DetectedFace> detect_faces(OnnxSession& detector, const YunetInput& input);

/// The faces in the detector's outputs. What is missing from them, too short or not a number gives no face.
std::vector<DetectedFace> decode_faces(std::span<const OutputTensor> outputs, PixelSize scaled_size);

/// Keeps the best of faces that overlap by more than `threshold`.
std::vector<DetectedFace> suppress_overlapping_faces(std::vector<DetectedFace> candidates, float threshold);

}  // namespace grove
