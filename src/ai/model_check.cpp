/*
 * A model file is held against the inputs and outputs that the program relies on, so that an
 * unsuitable one is refused with a message that names the tensor. The expectations are kept by
 * file name in one table, and the file's own description is compared with them by element type,
 * shape and, where given, name. The tokenizer has no tensors and is checked by loading it.
 */
#include "ai/model_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

#include "ai/model_catalogue.h"
#include "ai/onnx_session.h"
#include "ai/tokenizer/tokenizer.h"
#include "base/failure.h"

namespace grove {
namespace {

// As an expected side it accepts any size, and a negative side in the model likewise fits any
// expectation.
constexpr std::int64_t kOpen = -1;

/// An empty name stands for the first input or output, which is what the program takes from that model.
struct ExpectedInterface {
  std::vector<TensorDescription> inputs;
  std::vector<TensorDescription> outputs;
};

TensorDescription floats(std::string name, TensorShape shape) {
  return {std::move(name), TensorElement::float32, std::move(shape)};
}

// The detector has one output for each kind and stride, twelve in all, with a row per cell of the
// grid. Stride 8 gives 80 by 80 cells, so `bbox_8` is {1, 6400, 4}, while strides 16 and 32 give
// 1600 and 400 rows.
ExpectedInterface face_detector() {
  ExpectedInterface expected{{floats("", {1, 3, 640, 640})}, {}};
  constexpr std::array<std::pair<std::string_view, std::int64_t>, 4> kKinds = {
      {{"cls", 1}, {"obj", 1}, {"bbox", 4}, {"kps", 10}}};
  for (const auto& [kind, values] : kKinds) {
    for (const std::int64_t stride : {8, 16, 32})
      expected.outputs.push_back(
          floats(fmt::format("{}_{}", kind, stride), {1, (640 / stride) * (640 / stride), values}));
  }
  return expected;
}

// The table is built on the first call and shared by later ones, so the reference stays valid.
const std::map<std::string_view, ExpectedInterface>& expected_interfaces() {
  static const std::map<std::string_view, ExpectedInterface> interfaces = {
      {kFaceDetectorFile, face_detector()},
      {kFaceRecogniserFile, {{floats("", {1, 3, 112, 112})}, {floats("", {1, 128})}}},
      {kVisionModelFile, {{floats("pixel_values", {1, 3, 224, 224})}, {floats("pooler_output", {1, 768})}}},
      {kTextModelFile,
       {{{"input_ids", TensorElement::int64, {1, 64}}},
        {floats("last_hidden_state", {1, 64, kOpen}), floats("pooler_output", {1, 768})}}},
  };
  return interfaces;
}

std::string describe(const TensorDescription& tensor) {
  // The element's value is the index here, so the order must follow that of `TensorElement`. The
  // text model's input reads "input_ids int64 [1, 64]".
  constexpr std::array kElements = {"float", "int64", "?"};
  std::vector<std::string> sides;
  std::ranges::transform(tensor.shape, std::back_inserter(sides),
                         [](std::int64_t side) { return side < 0 ? std::string("?") : std::to_string(side); });
  const std::string text = fmt::format("{} [{}]", kElements.at(std::size_t(tensor.element)), fmt::join(sides, ", "));
  return tensor.name.empty() ? text : tensor.name + " " + text;
}

// The number of sides must agree even where sizes are open: [-1, 3, 224, 224] fits [1, 3, 224,
// 224], but [3, 224, 224] does not.
bool fits(const TensorDescription& model, const TensorDescription& expected) {
  const auto side_fits = [](std::int64_t have, std::int64_t want) { return have < 0 || want < 0 || have == want; };
  return (expected.name.empty() || model.name == expected.name) && model.element == expected.element &&
         model.shape.size() == expected.shape.size() && std::ranges::equal(model.shape, expected.shape, side_fits);
}

/// An unnamed expectation is held against the first of `model` alone.
bool is_among(const std::vector<TensorDescription>& model, const TensorDescription& expected) {
  if (expected.name.empty()) return !model.empty() && fits(model.front(), expected);
  return std::ranges::any_of(model, [&](const TensorDescription& tensor) { return fits(tensor, expected); });
}

void check_onnx_model(const Path& path, std::string_view file_name, const ExpectedInterface& expected) {
  const ModelInterface model = with_prefix(fmt::format("ONNX Modell laden fehlgeschlagen ({}): ", file_name),
                                           [&] { return describe_onnx_model(path); });
  for (const TensorDescription& input : expected.inputs) {
    if (!is_among(model.inputs, input))
      fail("Modelldatei {} passt nicht: Eingang {} fehlt", file_name, describe(input));
  }
  // The program feeds nothing else.
  for (std::size_t index = 0; index < model.inputs.size(); ++index) {
    // An unnamed expectation covers the first input only. A text model that wants an
    // `attention_mask` besides `input_ids` is refused here, since a run would lack that input.
    const auto fed = [&](const TensorDescription& input) {
      return input.name.empty() ? index == 0 : input.name == model.inputs[index].name;
    };
    if (std::ranges::none_of(expected.inputs, fed))
      fail("Modelldatei {} passt nicht: Eingang {} ist unbekannt", file_name, describe(model.inputs[index]));
  }
  // Further outputs do no harm, so unlike the inputs they are not looked at.
  for (const TensorDescription& output : expected.outputs) {
    if (!is_among(model.outputs, output))
      fail("Modelldatei {} passt nicht: Ausgang {} fehlt", file_name, describe(output));
  }
}

}  // namespace

void check_model_interface(const Path& path, std::string_view file_name) {
  if (file_name == kTokenizerFile) {
    with_prefix(fmt::format("Tokenizer JSON ungültig ({}): ", file_name), [&] { load_tokenizer(path); });
    return;
  }
  // A name without an entry in the table passes without a look at the file.
  const auto expected = expected_interfaces().find(file_name);
  if (expected != expected_interfaces().end()) check_onnx_model(path, file_name, expected->second);
}

}  // namespace grove
