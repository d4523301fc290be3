/*
 * Checks the way from a photo to an aligned face: fitting it into the detector's input, decoding
 * the outputs, dropping overlapping faces and cutting out the face. One test runs the real
 * detector on sample photos and is skipped without them. The others feed in small tensors, boxes
 * and coloured pictures whose results can be worked out by hand.
 */
#include "ai/faces/alignment.h"
#include "ai/source_image.h"
#include "media/decode.h"
#include "media/encode.h"
#include "support/test_media.h"

namespace grove {
namespace {

using testing::FloatNear;
using testing::Pointwise;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

/// A JPEG file whose pixels lie on their side, with the EXIF orientation that turns them upright.
Path store_sideways(const Image& upright, const Path& path) {
  const std::string donor = read_file(make_photo(path, {.orientation = 6}));
  // An EXIF segment begins with a two-byte marker and a two-byte length, so it starts four bytes
  // before its "Exif".
  const std::size_t marker = donor.find("Exif") - 4;
  // The length is stored high byte first and counts its own two bytes but not the marker, hence
  // the 2 added when the segment is copied.
  const std::size_t length = std::uint8_t(donor[marker + 2]) * 256U + std::uint8_t(donor[marker + 3]);
  // Orientation 6 asks for a quarter turn to the right, so the pixels are first turned one to the
  // left. The segment goes in at offset 2, behind the two bytes that open a JPEG file.
  return make_file(path, encode_jpeg(rotate_quarter_turns(upright, -1), 100).insert(2, donor, marker, length + 2));
}

TEST(FaceDetection, FindsTheFacesOfRealPhotosHoweverTheyAreStored) {
  SKIP_WITHOUT_SAMPLES();
  const TemporaryFolder folder;
  OnnxSession detector = create_onnx_session(*sample_file("models/yunet_det.onnx"));
  const JsonValue all_expected = parse_json(read_file(*sample_file("faces/expected.json")));

  for (const auto& [name, expected] : *all_expected.get_if<JsonValue::Object>()) {
    const Path original = *sample_file("faces/" + name);
    // Both files are held to the same expectations. The sideways copy is written to one path again
    // and again, so it is valid only for the current photo.
    for (const Path& file : {original, store_sideways(decode_image(original).image, folder / "sideways.jpg")}) {
      SCOPED_TRACE(name + " as " + file.native());
      const Image photo = load_ai_source_image(folder.path(), AssetId(1), file, "image").value();
      const auto faces = detect_faces(detector, build_yunet_input(photo).value());
      ASSERT_EQ(faces.size(), expected.elements().size());
      if (faces.empty()) continue;

      // Only the first face is compared in detail; for the others the count must do. The tolerance
      // matters because encoding the copy as JPEG changes its pixels slightly.
      EXPECT_THAT(faces[0].bbox, Pointwise(FloatNear(0.01F), from_json<std::vector<double>>(expected[0]["bbox"])));
      for (std::size_t index = 0; const FacePoint& point : faces[0].landmarks.value()) {
        EXPECT_THAT((std::array{point.x, point.y}),
                    Pointwise(FloatNear(0.01F), from_json<std::vector<double>>(expected[0]["landmarks"][index++])));
      }
    }
  }
}

TEST(FaceDetection, FitsAnyPhotoIntoTheInput) {
  // The longer side becomes 640 and the other follows: 400 by 300 grows by 1.6 to 640 by 480. For
  // 10000 by 1 the height would come to 0.064 and is held at 1.
  const std::pair<PixelSize, PixelSize> cases[] = {
      {{400, 300}, {640, 480}}, {{100, 4000}, {16, 640}}, {{1, 1}, {640, 640}}, {{10000, 1}, {640, 1}}};
  for (const auto& [size, scaled] : cases) {
    const auto input = build_yunet_input(Image::blank(size, kRgba)).value();
    EXPECT_EQ((PixelSize{input.scaled_width, input.scaled_height}), scaled);
  }
  EXPECT_FALSE(build_yunet_input(Image()));

  constexpr std::size_t kPlane = std::size_t{640} * 640;
  // The tensor holds one whole plane per colour, with red in the third and values up to 255. Its
  // last value is 0 because the picture does not reach that corner of the square.
  const auto red = build_yunet_input(test_image({.color = kRed})).value().tensor;
  EXPECT_THAT((std::array{red[0], red[kPlane], red[2 * kPlane], red.back()}), ElementsAre(0, 0, 255, 0));
}

TEST(FaceDetection, PassesOverOutputsThatMakeNoSense) {
  const auto decode = [](std::vector<float> score, std::vector<float> box, std::vector<float> landmarks = {}) {
    const OutputTensor outputs[] = {
        {"cls_32", {}, {1, 1}}, {"obj_32", {}, score}, {"bbox_32", {}, box}, {"kps_32", {}, landmarks}};
    return decode_faces(outputs, {640, 320});
  };
  const std::vector<float> box{0.25, 1, 0, 0};
  // At stride 32 the centre is (0.25 * 32, 1 * 32) = (8, 32), and a size of 0 means e^0 * 32 = 32.
  // The box runs from -8 to 24 across and from 16 to 48 down; cut at 0 and divided by 640 and 320,
  // it gives these numbers.
  EXPECT_THAT(decode({1, 1, 1}, box).at(0).bbox, ElementsAre(0.0F, 0.05F, 0.0375F, 0.15F));
  // Ten numbers make five points. One too few, or a NaN among them, costs the face its landmarks
  // but not its place in the result.
  EXPECT_TRUE(decode({1}, box, std::vector<float>(10, 1)).at(0).landmarks);
  EXPECT_FALSE(decode({1}, box, std::vector<float>(9, 1)).at(0).landmarks);
  EXPECT_FALSE(decode({1}, box, std::vector<float>(10, kNan)).at(0).landmarks);

  for (const float score : {0.4F, kNan, -1.0F}) EXPECT_THAT(decode({score}, box), IsEmpty());
  // In turn: no numbers, one too few, NaN in the centre, NaN in the height, and a centre on the
  // left edge. The last leaves 16 of 640 pixels in width once it is cut, where the accepted box
  // above keeps 24.
  const std::vector<float> broken_boxes[] = {{}, {1, 1, 0}, {kNan, 1, 0, 0}, {1, 1, 0, kNan}, {0, 1, 0, 0}};
  for (const auto& broken : broken_boxes) EXPECT_THAT(decode({1}, broken), IsEmpty());
  EXPECT_THAT(decode_faces({}, {640, 640}), IsEmpty());
}

TEST(FaceDetection, KnowsAnOutputByTheBeginningAndTheEndOfItsName) {
  const std::vector<float> one{1};
  // With a centre at twice the stride and sides of e times the stride, the box lies inside the
  // picture at strides 8 and 32 alike, so only the names decide the outcome.
  const std::vector<float> box{2, 2, 1, 1};
  const auto faces = [&](std::vector<std::string> names) {
    std::vector<OutputTensor> outputs;
    for (std::size_t index = 0; index < names.size(); ++index)
      outputs.push_back({names[index], {}, names[index].starts_with("bbox") ? box : one});
    return decode_faces(outputs, {640, 640}).size();
  };
  EXPECT_EQ(faces({"cls_8", "obj_8", "bbox_8"}), 1);
  EXPECT_EQ(faces({"cls_stride_32", "obj_s_32", "bbox_x_32"}), 1);
  // Strides that differ, kinds without their underscore, and a stride that is no suffix.
  EXPECT_EQ(faces({"cls_8", "obj_16", "bbox_8"}), 0);
  EXPECT_EQ(faces({"cls8", "obj_8", "bbox_8"}), 0);
  EXPECT_EQ(faces({"cls_8x", "obj_8", "bbox_8"}), 0);
  // The later of two outputs of one kind and stride counts.
  EXPECT_EQ(faces({"obj_a_8", "cls_8", "obj_8", "bbox_8"}), 1);
  // Here the later output says 0, and the 1 before it no longer counts.
  std::vector<OutputTensor> overridden{
      {"cls_8", {}, one}, {"obj_8", {}, one}, {"bbox_8", {}, box}, {"obj_b_8", {}, {0}}};
  EXPECT_THAT(decode_faces(overridden, {640, 640}), IsEmpty());
}

TEST(FaceDetection, KeepsTheBetterOfTwoFacesThatOverlapByMoreThanTheThreshold) {
  // The first box is the left half of the second: they share 0.5 of a union of 1, an overlap of
  // exactly 0.5. A threshold of 0.5 therefore keeps both, and 0.49 drops the weaker.
  const std::vector<DetectedFace> halves{{{0, 0, 0.5, 1}, 0.7F}, {{0, 0, 1, 1}, 0.9F}};
  EXPECT_EQ(suppress_overlapping_faces(halves, 0.5F).size(), 2);
  EXPECT_THAT(suppress_overlapping_faces(halves, 0.49F), ElementsAre(testing::Field(&DetectedFace::score, 0.9F)));
}

TEST(FaceAlignment, UndoesTheTurnTheScaleAndThePlaceOfAFace) {
  // The four quarters, twice as large as the template and a quarter turn to the right.
  const Image photo = rotate_quarter_turns(test_image({.width = 224, .height = 224}), 1);
  Landmarks points = kFaceTemplate;
  // A quarter turn to the right takes (x, y) to (1 - y, x), so the top left corner lands at the
  // top right. Dividing by the template's 112 gives fractions of the photo.
  for (FacePoint& point : points) point = {1 - point.y / 112, point.x / 112};
  // The box covers only the middle of the photo, yet the result shows all of it upright: the
  // landmarks decide, not the box.
  const Image aligned = align_face(photo, {{0.2F, 0.2F, 0.8F, 0.8F}, 1, points}).aligned;

  // On both sides of the middle, and in the corners, where the edge repeats.
  for (const auto [low, high] : {std::array{54U, 57U}, std::array{0U, 111U}}) {
    EXPECT_TRUE(has_color(aligned, low, low, kRed));
    EXPECT_TRUE(has_color(aligned, high, low, kGreen));
    EXPECT_TRUE(has_color(aligned, low, high, kBlue));
    EXPECT_TRUE(has_color(aligned, high, high, kWhite));
  }
}

TEST(FaceAlignment, CutsASquareWithoutLandmarksAndRefusesTinyFaces) {
  const Image photo = to_rgba(test_image({.width = 96, .height = 96}));
  // A quarter of 96 is 24 pixels, which is just enough. The height of 0.249 below comes to 23.9
  // and is refused.
  const FaceBox corner{0.75, 0.75, 1, 1};
  const AlignedFace plain = align_face(photo, {corner});
  EXPECT_EQ(plain.aligned, test_image({.width = 112, .height = 112, .color = kWhite}));
  EXPECT_EQ(plain.display_crop, test_image({.width = 160, .height = 160, .color = kWhite}));
  // Landmarks that all lie on one point give neither a turn nor a scale, so the plain square is
  // cut instead.
  EXPECT_EQ(align_face(photo, {corner, 1, Landmarks{}}).aligned, plain.aligned);

  for (const FaceBox& box : {FaceBox{0, 0, 1, 0.249F}, FaceBox{1, 1, 0, 0}, FaceBox{kNan, 0, 1, 1}})
    EXPECT_EQ(failure_of([&] { align_face(photo, {box}); }), "Gesicht zu klein für zuverlässige Erkennung");
}

}  // namespace
}  // namespace grove
