#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace grove {

using TensorShape = std::vector<std::int64_t>;

/// One result of a model. A foreign model can give any shape, so go by `values.size()`.
struct OutputTensor {
  std::string name;
  TensorShape shape;
  std::vector<float> values;
};

namespace onnx {
struct Session;
}

/// A loaded model with one input, for one thread at a time.
class OnnxSession {
 public:
  OnnxSession(std::shared_ptr<onnx::Session> session, std::string_view provider);

  /// Where it runs: "DirectML (GPU)" or "CPU".
  std::string_view provider() const { return provider_; }

  /// The name of its first input; empty when it has none.
  const std::string& input_name() const { return input_name_; }

  /// Runs the model and answers those outputs that are tensors of floats, in the model's order. Fails with the
  /// runtime's text.
  std::vector<OutputTensor> run(const std::string& input, const TensorShape& shape, std::span<const float> values);
  std::vector<OutputTensor> run(const std::string& input, const TensorShape& shape,
                                std::span<const std::int64_t> values);

 private:
  std::shared_ptr<onnx::Session> session_;
  std::string_view provider_;
  std::string input_name_;
  std::vector<std::string> output_names_;
};

/// Opens a model on the GPU if it can, else on the CPU. The first call loads ONNX Runtime. Any thread.
OnnxSession create_onnx_session(const Path& model_file);

enum class TensorElement { float32, int64, other };

/// One input or output of a model. A dimension that the model leaves open is -1.
struct TensorDescription {
  std::string name;
  TensorElement element = TensorElement::other;
  TensorShape shape;
};

struct ModelInterface {
  std::vector<TensorDescription> inputs;
  std::vector<TensorDescription> outputs;
};

/// Loads a model on the CPU and answers what it takes and gives, in its order. Fails with the runtime's text. Any
/// thread.
ModelInterface describe_onnx_model(const Path& model_file);

}  // namespace grove
