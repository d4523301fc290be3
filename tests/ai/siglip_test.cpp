/*
 * Checks the way of a picture or a text into the SigLIP2 models and of the vector out of them.
 * Sessions are opened on small test models, whose output shows how the picture was fed in, and on
 * unusual or damaged ones for the errors. Normalising and the padding of token ids are tested
 * without a model.
 */
#include "ai/siglip.h"

#include <cmath>
#include <numeric>

#include "support/test_media.h"
#include "support/test_models.h"

namespace grove {
namespace {

using testing::FloatNear;
using testing::Pointwise;

Embedding embed_with(std::string_view model, const Image& image = test_image({.color = kRed})) {
  OnnxSession session = create_onnx_session(test_data(model));
  return embed_image_siglip2(session, image);
}

TEST(OnnxSession, SaysThatItRunsOnTheCpuAndLeavesNoTelemetry) {
  const OnnxSession session = create_onnx_session(test_data("models/sface_rec.onnx"));

  EXPECT_EQ(session.provider(), "CPU");
  EXPECT_EQ(session.input_name(), "data");
  EXPECT_THAT(files_below(std::getenv("HOME")), IsEmpty());
}

TEST(OnnxSession, NamesTheFileThatIsNoModel) {
  const TemporaryFolder folder;
  const std::string model = read_file(test_data("models/siglip2_vision_int8.onnx"));
  for (const std::string& content : {model.substr(0, model.size() / 2), std::string("<html>"), std::string()}) {
    const Path file = make_file(folder / "model.onnx", content);
    EXPECT_THAT(failure_of([&] { create_onnx_session(file); }),
                StartsWith("ONNX Modell laden fehlgeschlagen (" + file.native() + "): "));
  }
}

TEST(Siglip, FeedsPicturesAsRedGreenAndBluePlanes) {
  const Image orange = test_image({.color = Rgb{255, 191, 0}});
  // About (1, 0.498, -1), normalised to (0.667, 0.332, -0.667). The zeros added up to 768 leave
  // the length at 1.
  Embedding expected = normalize_embedding({1, 191 / 127.5F - 1, -1});
  expected.resize(768);

  EXPECT_THAT(embed_with("models/siglip2_vision_int8.onnx", orange), Pointwise(FloatNear(1e-3), expected));
  EXPECT_THAT(embed_with("models/siglip2_vision_int8.onnx", to_rgba(orange)), Pointwise(FloatNear(1e-3), expected));
}

TEST(Siglip, CopesWithOtherModels) {
  EXPECT_EQ(embed_with("odd-models/other_output_name.onnx").size(), 768U);
  EXPECT_EQ(failure_of([] { embed_with("odd-models/no_vector.onnx"); }), "SigLIP2 Vision-Output fehlte");
  for (const char* model : {"odd-models/smaller_picture.onnx", "models/siglip2_text_int8.onnx"})
    EXPECT_THAT(failure_of([&] { embed_with(model); }), StartsWith("SigLIP2 Vision Fehler: "));
}

TEST(Siglip, NormalisesWhateverAModelGives) {
  // NaN and infinity count as 0 before the length is taken, here 5.
  EXPECT_THAT(normalize_embedding({3, NAN, 4, INFINITY}), ElementsAre(0.6F, 0, 0.8F, 0));
  EXPECT_THAT(normalize_embedding({1e-9F, 0}), ElementsAre(0, 0));
  // Both values are finite, but the length of about 4.2e38 exceeds the largest float.
  EXPECT_THAT(normalize_embedding({3e38F, 3e38F}), ElementsAre(0, 0));
}

TEST(Siglip, EndsAndPadsTheTokenIds) {
  std::vector<std::uint32_t> long_text(100);
  // Starts at 2 to keep out 0, which is dropped as padding, and 1, which ends a text. After the
  // cut, 63 ids and the end fill all 64 places.
  std::iota(long_text.begin(), long_text.end(), 2);
  std::vector<std::int64_t> cut(long_text.begin(), long_text.begin() + 63);
  cut.push_back(1);

  std::pair<std::vector<std::uint32_t>, std::vector<std::int64_t>> cases[] = {
      {{}, {1}}, {{2, 0, 7}, {2, 7, 1}}, {{7, 1, 0, 0}, {7, 1}}, {long_text, cut}};
  for (auto& [ids, expected] : cases) {
    expected.resize(64);
    EXPECT_EQ(to_text_input(ids), expected);
  }
}

}  // namespace
}  // namespace grove
