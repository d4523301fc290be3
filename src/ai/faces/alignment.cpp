#include "ai/faces/alignment.h"

#include <algorithm>
#include <cmath>

#include "base/failure.h"
#include "media/resize.h"

namespace grove {
namespace {

constexpr float kSmallestFacePixels = 24;
constexpr FacePoint kTemplateMean{56.02616F, 71.90078F};
constexpr float kSmallestSpread = 0.0001F;
constexpr float kSmallestSquaredScale = 0.000001F;

struct SquareCrop {
  /// Its side in the photo, as a multiple of the box's longer side.
  float margin;
  std::uint32_t pixels;
};
constexpr SquareCrop kRecogniserCrop{1.15F, kAlignedSide};
constexpr SquareCrop kDisplayCrop{1.55F, 160};

/// Takes a point of the photo to (a·x - b·y + tx, b·x + a·y + ty): a turn, one scale and a shift.
struct Similarity {
  float a, b, tx, ty;

  float squared_scale() const { return a * a + b * b; }
};

/// The least-squares fit of the landmarks onto the template. None when they give no direction.
std::optional<Similarity> fit_to_template(Landmarks points, PixelSize photo) {
  FacePoint mean;
  for (FacePoint& point : points) {
    point = {point.x * float(photo.width), point.y * float(photo.height)};
    mean = {mean.x + point.x, mean.y + point.y};
  }
  mean = {mean.x / float(points.size()), mean.y / float(points.size())};

  float spread = 0;
  float along = 0;
  float across = 0;
  for (std::size_t index = 0; index < points.size(); ++index) {
    const FacePoint from{points[index].x - mean.x, points[index].y - mean.y};
    const FacePoint to{kFaceTemplate[index].x - kTemplateMean.x, kFaceTemplate[index].y - kTemplateMean.y};
    spread += from.x * from.x + from.y * from.y;
    along += from.x * to.x + from.y * to.y;
    across += from.x * to.y - from.y * to.x;
  }
  if (!(spread >= kSmallestSpread)) return std::nullopt;

  const float a = along / spread;
  const float b = across / spread;
  const Similarity fit{a, b, kTemplateMean.x - (a * mean.x - b * mean.y), kTemplateMean.y - (b * mean.x + a * mean.y)};
  return fit.squared_scale() >= kSmallestSquaredScale ? std::optional(fit) : std::nullopt;
}

/// The nearest pixel of a row or column of `length`.
std::uint32_t inside(float position, std::uint32_t length) {
  return std::uint32_t(std::clamp(position, 0.0F, float(length - 1)));
}

/// Beyond this, every float is a whole number.
constexpr float kWholeNumbers = 8388608.0F;

/// As `std::floor`, which the baseline instruction set turns into a call.
float round_down(float value) {
  if (!(std::fabs(value) < kWholeNumbers)) return value;
  const float truncated = float(std::int32_t(value));
  return truncated > value ? truncated - 1 : truncated;
}

/// As `std::lround` into 0 to 255, without its call. Below 256, taking the whole part away leaves the fraction exact.
std::uint8_t to_sample(float value) {
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  const auto whole = std::uint8_t(value);
  return whole + std::uint8_t(value - float(whole) >= 0.5F);
}

/// Bilinear. Beyond the photo its edge repeats.
void sample(const Image& photo, FacePoint point, std::uint8_t* rgb) {
  const float x = round_down(point.x);
  const float y = round_down(point.y);
  const float fx = point.x - x;
  const float fy = point.y - y;
  const auto pixel = [&](float dx, float dy) {
    return photo.at(inside(x + dx, photo.width), inside(y + dy, photo.height));
  };
  const std::array corners{pixel(0, 0), pixel(1, 0), pixel(0, 1), pixel(1, 1)};
  const std::array weights{(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  for (std::size_t channel = 0; channel < kRgb; ++channel) {
    float sum = 0;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) sum += weights[corner] * corners[corner][channel];
    rgb[channel] = to_sample(sum);
  }
}

/// Each pixel of the aligned face takes its colour from the point of the photo that the fit takes onto it.
Image warp(const Image& photo, const Similarity& fit) {
  Image aligned = Image::blank({kAlignedSide, kAlignedSide});
  // The terms of a column are the same in every row, and the points of one row are found together.
  std::array<float, kAlignedSide> column_along{};
  std::array<float, kAlignedSide> column_across{};
  for (std::uint32_t column = 0; column < kAlignedSide; ++column) {
    column_along[column] = fit.a * (float(column) - fit.tx);
    column_across[column] = fit.b * (float(column) - fit.tx);
  }
  const float squared_scale = fit.squared_scale();
  std::array<float, kAlignedSide> xs{};
  std::array<float, kAlignedSide> ys{};
  for (std::uint32_t row = 0; row < kAlignedSide; ++row) {
    const float row_along = fit.a * (float(row) - fit.ty);
    const float row_across = fit.b * (float(row) - fit.ty);
    for (std::uint32_t column = 0; column < kAlignedSide; ++column) {
      xs[column] = (column_along[column] + row_across) / squared_scale;
      ys[column] = (row_along - column_across[column]) / squared_scale;
    }
    for (std::uint32_t column = 0; column < kAlignedSide; ++column)
      sample(photo, {xs[column], ys[column]}, aligned.at(column, row));
  }
  return aligned;
}

struct PixelBox {
  PixelBox(const FaceBox& box, PixelSize photo)
      : centre{(box[0] + box[2]) * 0.5F * float(photo.width), (box[1] + box[3]) * 0.5F * float(photo.height)},
        width((box[2] - box[0]) * float(photo.width)),
        height((box[3] - box[1]) * float(photo.height)) {}

  FacePoint centre;
  float width;
  float height;
};

/// At the left and upper edge the square moves inwards; at the other two it is cut, and then stretched.
Image cut_square(const Image& photo, const PixelBox& box, SquareCrop crop) {
  const float side = crop.margin * std::max(box.width, box.height);
  const Image square =
      crop_image(photo, inside(box.centre.x - side / 2, photo.width), inside(box.centre.y - side / 2, photo.height),
                 {std::uint32_t(side), std::uint32_t(side)});
  return to_rgb(resize_image(square, {crop.pixels, crop.pixels}, ResizeFilter::triangle));
}

PixelBox recognisable_box(const Image& photo, const DetectedFace& face) {
  const PixelBox box(face.bbox, photo.size());
  if (!(box.width >= kSmallestFacePixels && box.height >= kSmallestFacePixels))
    fail("Gesicht zu klein für zuverlässige Erkennung");
  return box;
}

}  // namespace

Image align_for_recogniser(const Image& photo, const DetectedFace& face) {
  const PixelBox box = recognisable_box(photo, face);
  const auto fit = face.landmarks ? fit_to_template(*face.landmarks, photo.size()) : std::nullopt;
  return fit ? warp(photo, *fit) : cut_square(photo, box, kRecogniserCrop);
}

Image cut_display_crop(const Image& photo, const DetectedFace& face) {
  return cut_square(photo, recognisable_box(photo, face), kDisplayCrop);
}

AlignedFace align_face(const Image& photo, const DetectedFace& face) {
  return {align_for_recogniser(photo, face), cut_display_crop(photo, face)};
}

}  // namespace grove
