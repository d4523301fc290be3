// The pipelines on the real models, held against what the reference libraries make of the same inputs
// (`support/ai/make_references.py` wrote `reference/`).

#include "ai/faces/alignment.h"
#include "ai/faces/recognition.h"
#include "ai/model_catalogue.h"
#include "ai/model_check.h"
#include "ai/siglip.h"
#include "ai/source_image.h"
#include "ai/tokenizer/tokenizer.h"
#include "base/text.h"
#include "media/decode.h"
#include "platform/environment.h"
#include "platform/sha256.h"
#include "support/test_models.h"

namespace grove {
namespace {

using testing::FloatNear;
using testing::Pointwise;

// The least cosine when the model is fed the reference's own input picture, so that our decoding
// and scaling play no part.
constexpr double kSameImageVector = 0.999;
constexpr double kSamePhotoVector = 0.98;
constexpr double kSameTextVector = 0.9999;
constexpr double kSameFaceVector = 0.995;
// Bounds the largest difference of a single sample and that of the channel means, while the next
// limit applies to a mean over all samples.
constexpr double kVisionInputGreyLevels = 2;
constexpr double kAlignedFaceGreyLevels = 1;
// Applies to box edges, box sizes and landmarks alike, after they are turned from fractions into
// pixels.
constexpr float kDetectorPixels = 1;

Path reference(std::string_view name) {
  return Path(FRAMEGROVE_SOURCE_DIR) / "tests/ai/reference" / name;
}

JsonValue read_reference(std::string_view name) {
  return parse_json(read_file(reference(name)));
}

// Gives nothing when the variable is unset or empty. It does not look whether the file exists, and
// an empty name stands for the folder itself, which is how the macro below asks whether there are
// models at all.
std::optional<Path> real_model(std::string_view file_name) {
  const auto folder = environment_variable("FRAMEGROVE_REAL_MODELS");
  if (!folder || folder->empty()) return std::nullopt;
  return Path(*folder) / file_name;
}

// Has to be a macro, because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper and the test would run on.
#define SKIP_WITHOUT_REAL_MODELS() \
  if (!real_model(""))             \
  GTEST_SKIP() << "FRAMEGROVE_REAL_MODELS is not set: the model hub could not be reached when the tests began"

// Runs over the length of `first`, so `second` must be at least as long. A vector of zeros gives 0
// / 0, which is NaN, and that fails every EXPECT_GE it is used in.
double cosine(std::span<const float> first, std::span<const double> second) {
  double dot = 0;
  double first_norm = 0;
  double second_norm = 0;
  for (std::size_t index = 0; index < first.size(); ++index) {
    dot += first[index] * second[index];
    first_norm += double(first[index]) * first[index];
    second_norm += second[index] * second[index];
  }
  return dot / std::sqrt(first_norm * second_norm);
}

/// The mean and the largest difference of the samples, in grey levels.
std::pair<double, double> grey_level_difference(std::span<const double> ours, const Image& theirs) {
  double sum = 0;
  double largest = 0;
  // Samples are paired by position, so both sides need the same size and the same interleaved
  // channel order.
  for (std::size_t index = 0; index < ours.size(); ++index) {
    const double difference = std::abs(ours[index] - theirs.pixels[index]);
    sum += difference;
    largest = std::max(largest, difference);
  }
  return {sum / double(ours.size()), largest};
}

std::vector<float> floats(const JsonValue& values) {
  const auto exact = from_json<std::vector<double>>(values);
  return {exact.begin(), exact.end()};
}

Image load_photo(std::string_view rel_path) {
  // The cache folder is new and empty, so no preview can take the place of the original, and the
  // photo is decoded and scaled afresh.
  const TemporaryFolder cache;
  return load_ai_source_image(cache.path(), AssetId(1), *sample_file(rel_path), "image").value();
}

TEST(RealModels, ReferenceFilesAreThoseTheTestsRunOn) {
  SKIP_WITHOUT_REAL_MODELS();
  // Must be a named variable: the loop below walks an object inside it through a pointer, which
  // would dangle if the value were a temporary.
  const JsonValue files = read_reference("files.json");
  for (const auto& [name, expected] : *files.get_if<JsonValue::Object>()) {
    // A stand-in is named by its place among the generated models, a sample by its place in the samples.
    const auto [kind, rel_path] = split_once(name, ' ').value_or(std::pair{std::string_view(), std::string_view()});
    const Path file = kind == "stand-in"  ? test_data("models/" + std::string(rel_path))
                      : kind == "samples" ? sample_file(rel_path).value_or("")
                                          : *real_model(name);
    if (kind == "samples" && !sample_file("")) continue;
    EXPECT_EQ(sha256_of_file(file), from_json<std::string>(expected)) << file << ": make the references again";
  }
}

TEST(RealModels, PassTheImportsCheck) {
  SKIP_WITHOUT_REAL_MODELS();
  for (const std::string_view name : {kVisionModelFile, kTextModelFile, kTokenizerFile})
    EXPECT_EQ(failure_of([&] { check_model_interface(*real_model(name), name); }), "(no failure)") << name;
}

TEST(RealModels, TokenizerGivesTheReferenceIds) {
  SKIP_WITHOUT_REAL_MODELS();
  const Tokenizer tokenizer = load_tokenizer(*real_model(kTokenizerFile));
  const JsonValue tokens = read_reference("tokens.json");
  const JsonValue& cases = tokens["cases"];
  // Guards against a short or empty reference file, with which the loop would pass having compared
  // little or nothing.
  ASSERT_GT(cases.elements().size(), 900U);
  for (const JsonValue& item : cases.elements()) {
    const std::string text = from_json<std::string>(item["text"]);
    // Compares the finished model input, so the end id and the padding are held against the
    // reference along with the tokenizer's own ids. The text is put in lower case first, as it is
    // for the text encoder below.
    EXPECT_EQ(to_text_input(tokenizer.encode(to_lower(text))), from_json<std::vector<std::int64_t>>(item["ids"]))
        << to_json(text);
  }
}

TEST(RealModels, VisionEncoderSeesWhatTheReferenceSees) {
  SKIP_WITHOUT_REAL_MODELS();
  SKIP_WITHOUT_SAMPLES();
  OnnxSession vision = create_onnx_session(*real_model(kVisionModelFile));
  const JsonValue search = read_reference("search.json");
  for (const JsonValue& photo : search["photos"].elements()) {
    const std::string name = from_json<std::string>(photo["photo"]);
    SCOPED_TRACE(name);
    const Image image = load_photo(name);

    const std::vector<float> planes = to_vision_input(image);
    const std::size_t pixels = planes.size() / kRgb;
    std::vector<double> grey_levels(planes.size());
    // Turns planes back into interleaved pixels and the range -1 to 1 into 0 to 255. With 4
    // pixels, index 5 is pixel 1 of the second plane and lands at 1 * 3 + 1 = 4; a value of -1
    // becomes 0 and 1 becomes 255.
    for (std::size_t index = 0; index < planes.size(); ++index)
      grey_levels[(index % pixels) * kRgb + index / pixels] = (planes[index] + 1) * 127.5;
    const auto expected = from_json<std::vector<double>>(photo["vector"]);
    // The input picture may be null for a photo; then only the channel means and the final vector
    // are compared.
    if (const JsonValue& input = photo["input"]; !input.is_null()) {
      const Image theirs = decode_image(reference(from_json<std::string>(input))).image;
      const auto [mean, largest] = grey_level_difference(grey_levels, theirs);
      EXPECT_LE(largest, kVisionInputGreyLevels) << "on average " << mean;
      // Feeds the reference's picture to our session, so a failure here points to the model run
      // and not to the scaling.
      EXPECT_GE(cosine(embed_image_siglip2(vision, theirs), expected), kSameImageVector);
    }
    // The means need no stored picture, yet still show swapped channels or a shift in brightness.
    const auto means = from_json<std::vector<double>>(photo["channel_means"]);
    for (std::size_t channel = 0; channel < kRgb; ++channel) {
      double sum = 0;
      for (std::size_t pixel = 0; pixel < pixels; ++pixel) sum += grey_levels[pixel * kRgb + channel];
      EXPECT_NEAR(sum / double(pixels), means[channel], kVisionInputGreyLevels) << "channel " << channel;
    }

    // Inputs within a grey level of each other move this model's vectors by up to 0.016.
    EXPECT_GE(cosine(embed_image_siglip2(vision, image), expected), kSamePhotoVector);
  }
}

TEST(RealModels, TextEncoderGivesTheReferenceVectors) {
  SKIP_WITHOUT_REAL_MODELS();
  const Tokenizer tokenizer = load_tokenizer(*real_model(kTokenizerFile));
  OnnxSession text = create_onnx_session(*real_model(kTextModelFile));
  const JsonValue search = read_reference("search.json");
  for (const JsonValue& item : search["texts"].elements()) {
    const std::string query = from_json<std::string>(item["text"]);
    const Embedding vector = embed_text_siglip2(text, tokenizer.encode(to_lower(query)));
    EXPECT_GE(cosine(vector, from_json<std::vector<double>>(item["vector"])), kSameTextVector) << query;
  }
}

/// The photo widened with black to the detector's side, so that the detector sees it at its own size.
Image widened_photo(std::string_view rel_path, std::uint32_t width) {
  const Image photo = decode_image(*sample_file(rel_path)).image;
  // `width` must not be below the photo's own, or the rows copied below would run over. The photo
  // stays at the top left, so its pixel coordinates remain valid in the wide image.
  Image wide = Image::blank({width, photo.height});
  for (std::uint32_t y = 0; y < photo.height; ++y)
    std::copy_n(photo.at(0, y), std::size_t{photo.width} * kRgb, wide.at(0, y));
  return wide;
}

/// Needs only the samples' YuNet: SFace's own weights cannot be had everywhere, and the stand-in shows its colour
/// order.
TEST(RealModels, FacesAreFoundAndAlignedAsTheReferenceDoes) {
  SKIP_WITHOUT_SAMPLES();
  ASSERT_EQ(sha256_of_file(test_data("models/sface_rec.onnx")),
            from_json<std::string>(read_reference("files.json")["stand-in sface_rec.onnx"]))
      << "make the references again";
  OnnxSession detector = create_onnx_session(*sample_file("models/yunet_det.onnx"));
  OnnxSession recogniser = create_onnx_session(test_data("models/sface_rec.onnx"));
  const JsonValue faces = read_reference("faces.json");
  for (const JsonValue& photo : faces["photos"].elements()) {
    const std::string name = from_json<std::string>(photo["photo"]);
    SCOPED_TRACE(name);
    const auto size = from_json<std::vector<std::uint32_t>>(photo["size"]);
    const Image image = widened_photo(name, size[0]);
    const std::vector<DetectedFace> found = detect_faces(detector, build_yunet_input(image).value());
    // Stops the test on a mismatch, since the loop below takes `found` by index. Faces are paired
    // by their place, so both lists must also be in the same order.
    ASSERT_EQ(found.size(), photo["faces"].elements().size());

    for (std::size_t index = 0; const JsonValue& expected : photo["faces"].elements()) {
      const DetectedFace& face = found[index++];
      ASSERT_TRUE(face.landmarks);
      // The reference gives left, top, width and height in pixels, while `bbox` holds left, top,
      // right and bottom as fractions. In an image 1000 wide, 0.2 and 0.5 stand for a left edge of
      // 200 and a width of 300.
      const auto box = floats(expected["box"]);
      const auto points = floats(expected["landmarks"]);
      const float width = float(image.width);
      const float height = float(image.height);
      EXPECT_THAT((std::array{face.bbox[0] * width, face.bbox[1] * height, (face.bbox[2] - face.bbox[0]) * width,
                              (face.bbox[3] - face.bbox[1]) * height}),
                  Pointwise(FloatNear(kDetectorPixels), box));
      for (std::size_t point = 0; point < face.landmarks->size(); ++point) {
        EXPECT_NEAR((*face.landmarks)[point].x * width, points[2 * point], kDetectorPixels);
        EXPECT_NEAR((*face.landmarks)[point].y * height, points[2 * point + 1], kDetectorPixels);
      }

      // The reference's own box and landmarks, so that only the alignment and the recogniser's input are compared.
      DetectedFace theirs{{box[0] / width, box[1] / height, (box[0] + box[2]) / width, (box[1] + box[3]) / height}, 1};
      // The optional must hold a value before the loop can ask for its size and fill the points.
      theirs.landmarks.emplace();
      for (std::size_t point = 0; point < theirs.landmarks->size(); ++point)
        (*theirs.landmarks)[point] = {points[2 * point] / width, points[2 * point + 1] / height};
      const Image aligned = align_for_recogniser(image, theirs);
      const std::vector<double> samples(aligned.pixels.begin(), aligned.pixels.end());
      const auto [mean, largest] =
          grey_level_difference(samples, decode_image(reference(from_json<std::string>(expected["aligned"]))).image);
      // Only the mean is bounded; the largest difference is just printed when the check fails.
      EXPECT_LE(mean, kAlignedFaceGreyLevels) << "largest difference " << largest;
      EXPECT_GE(cosine(embed_face(recogniser, aligned), from_json<std::vector<double>>(expected["vector"])),
                kSameFaceVector);
    }
  }
}

}  // namespace
}  // namespace grove
