/*
 * Opens ONNX models, runs them and describes their inputs and outputs, on top of the raw function
 * table. One process-wide environment serves all sessions, and handles release what the runtime
 * hands out. `create_onnx_session` tries the GPU first and falls back to the CPU; the session then
 * reads its input and output names once and uses them for each run. A run wraps the caller's
 * values in a tensor without copying them, and copies the float results out before the runtime's
 * values are released.
 */
#include "ai/onnx_session.h"

#include <algorithm>
#include <optional>

#include "ai/onnx_api.h"
#include "base/failure.h"

namespace grove {
namespace {

constexpr std::string_view kGpuProvider = "DirectML (GPU)";
constexpr std::string_view kCpuProvider = "CPU";
constexpr int kIntraOpThreads = 4;

/// Calls a function whose last parameter receives its result.
template <class Result>
Result result_of(auto& function, auto... arguments) {
  // Starts as null or zero, so a function that succeeds without writing a result leaves a defined
  // value.
  Result result{};
  function(arguments..., &result);
  return result;
}

template <class Handle>
Handle make(auto& function, auto... arguments) {
  // Takes ownership of the pointer that the function hands out: for `OwnedOptions` the result is
  // an `Options*`, released through the handle's own slot. If the function fails, it throws before
  // there is a handle.
  return Handle(result_of<typename Handle::pointer>(function, arguments...));
}

/// Never released: sessions may live until the process ends.
const onnx::Environment* environment() {
  // Created once, even when threads race for it. If creation throws, nothing is kept and the next
  // call tries again.
  static const onnx::Environment* const instance = with_prefix("ONNX Environment Init Fehler: ", [] {
    auto* created = result_of<onnx::Environment*>(onnx::create_environment, onnx::LogLevel::error, "Tolvek frameGrove");
    if (created) onnx::disable_telemetry(created);
    return created;
  });
  if (!instance) fail("ONNX Environment nicht verfügbar");
  return instance;
}

OnnxSession open_model(const Path& model_file, const onnx::Options* options, std::string_view provider) {
  return {make<onnx::OwnedSession>(onnx::create_session, environment(), model_file.c_str(), options), provider};
}

OnnxSession open_preferring_gpu(const Path& model_file) {
  const auto options = make<onnx::OwnedOptions>(onnx::create_options);
  // DirectML supports neither parallel execution nor memory patterns.
  onnx::set_execution_mode(options.get(), onnx::ExecutionMode::sequential);
  onnx::disable_memory_pattern(options.get());
  // A library without this provider refuses it, and the same options then open the model on the
  // CPU. The name passed on below has to follow this result, since the session cannot tell by
  // itself where it runs.
  const bool on_gpu = ignoring_failure([&] { onnx::append_provider(options.get(), "DML", nullptr, nullptr, 0); });
  onnx::set_intra_op_threads(options.get(), kIntraOpThreads);
  return open_model(model_file, options.get(), on_gpu ? kGpuProvider : kCpuProvider);
}

OnnxSession open_on_cpu(const Path& model_file) {
  // Fresh options, so that nothing of a failed GPU attempt carries over.
  const auto options =
      with_prefix("ONNX Builder Fehler: ", [] { return make<onnx::OwnedOptions>(onnx::create_options); });
  with_prefix("ONNX Threads Fehler: ", [&] { onnx::set_intra_op_threads(options.get(), kIntraOpThreads); });
  return with_prefix(fmt::format("ONNX Modell laden fehlgeschlagen ({}): ", model_file.native()),
                     [&] { return open_model(model_file, options.get(), kCpuProvider); });
}

std::vector<std::string> read_names(const onnx::Session* session, auto& get_count, auto& get_name) {
  auto* allocator = result_of<onnx::Allocator*>(onnx::get_default_allocator);
  std::vector<std::string> names(result_of<std::size_t>(get_count, session));
  for (std::size_t index = 0; index < names.size(); ++index) {
    // The runtime allocates the name with the allocator given here. It is copied into the vector
    // and must go back to that same allocator, not to `free` or `delete`.
    char* name = result_of<char*>(get_name, session, index, allocator);
    names[index] = name;
    onnx::free_memory(allocator, name);
  }
  return names;
}

/// The tensor points into `bytes`.
onnx::OwnedValue make_tensor(std::span<const std::byte> bytes, const TensorShape& shape, onnx::ElementType type) {
  const auto memory =
      make<onnx::OwnedMemoryInfo>(onnx::create_cpu_memory_info, onnx::AllocatorKind::arena, onnx::MemoryKind::standard);
  // The length counts bytes, not elements: three floats are passed as 12. As the data is not
  // copied, the caller must keep it alive until the run is over.
  return make<onnx::OwnedValue>(onnx::create_tensor, memory.get(), bytes.data(), bytes.size(), shape.data(),
                                shape.size(), type);
}

// Answers nothing for an absent value, for one that is no tensor and for other element types. The
// null test must come first, because the runtime is asked about the value next.
std::optional<OutputTensor> read_float_tensor(const std::string& name, onnx::Value* value) {
  if (!value || result_of<int>(onnx::is_tensor, value) == 0) return std::nullopt;
  const auto info = make<onnx::OwnedTensorInfo>(onnx::get_tensor_info, value);
  if (result_of<onnx::ElementType>(onnx::get_element_type, info.get()) != onnx::ElementType::float32)
    return std::nullopt;

  // The runtime fills an array that the caller provides, so the number of dimensions is fetched
  // first to size it.
  TensorShape shape(result_of<std::size_t>(onnx::get_dimension_count, info.get()));
  onnx::get_dimensions(info.get(), shape.data(), shape.size());
  const std::span values(static_cast<const float*>(result_of<void*>(onnx::get_tensor_data, value)),
                         result_of<std::size_t>(onnx::get_element_count, info.get()));
  // Copies the floats, because `values` only views memory of the runtime that goes when the caller
  // releases the value.
  return OutputTensor{name, std::move(shape), {values.begin(), values.end()}};
}

std::vector<OutputTensor> run_model(onnx::Session* session, const char* input_name, const onnx::Value* input,
                                    const std::vector<std::string>& output_names) {
  std::vector<const char*> names(output_names.size());
  // These pointers borrow from `output_names`, which must stay unchanged until the run is over.
  std::ranges::transform(output_names, names.begin(), [](const std::string& name) { return name.c_str(); });
  // All null, which tells the runtime to allocate the outputs itself.
  std::vector<onnx::Value*> results(names.size());
  onnx::run(session, nullptr, &input_name, &input, 1, names.data(), names.size(), results.data());
  // Takes ownership of all results before any is read, so that a failure while reading one still
  // releases the others.
  const std::vector<onnx::OwnedValue> owned(results.begin(), results.end());

  std::vector<OutputTensor> outputs;
  for (std::size_t index = 0; index < owned.size(); ++index) {
    // Skipped outputs leave no gap. If a model gives an int64 tensor and then a float one, the
    // float tensor is at index 0 here, so its name tells which output it is, not its position.
    if (auto tensor = read_float_tensor(output_names[index], owned[index].get())) outputs.push_back(std::move(*tensor));
  }
  return outputs;
}

// The runtime can answer numbers that the enumeration does not name; they pass the switch and
// become `other`.
TensorElement to_tensor_element(onnx::ElementType type) {
  switch (type) {
    case onnx::ElementType::float32:
      return TensorElement::float32;
    case onnx::ElementType::int64:
      return TensorElement::int64;
  }
  return TensorElement::other;
}

/// A value that is no tensor keeps the element `other` and no shape.
std::vector<TensorDescription> describe_values(const onnx::Session* session, auto& get_count, auto& get_name,
                                               auto& get_type_info) {
  std::vector<TensorDescription> values;
  for (std::string& name : read_names(session, get_count, get_name)) {
    TensorDescription& value = values.emplace_back(TensorDescription{.name = std::move(name)});
    // The entry was just appended, so its index is the size less one: the third name makes the
    // size 3 and asks for index 2.
    const auto type = make<onnx::OwnedTypeInfo>(get_type_info, session, values.size() - 1);
    // Points into `type` and is not released by itself, so `type` has to live until the shape has
    // been read.
    const auto* tensor = result_of<const onnx::TensorInfo*>(onnx::cast_to_tensor_info, type.get());
    if (!tensor) continue;
    value.element = to_tensor_element(result_of<onnx::ElementType>(onnx::get_element_type, tensor));
    value.shape.resize(result_of<std::size_t>(onnx::get_dimension_count, tensor));
    onnx::get_dimensions(tensor, value.shape.data(), value.shape.size());
  }
  return values;
}

}  // namespace

// `output_names_` is read through `session_`, as the parameter has been moved from by then. This
// relies on `session_` being declared before it. `provider` is kept as a view, so its text must
// outlive the session.
OnnxSession::OnnxSession(std::shared_ptr<onnx::Session> session, std::string_view provider)
    : session_(std::move(session)),
      provider_(provider),
      output_names_(read_names(session_.get(), onnx::get_output_count, onnx::get_output_name)) {
  const auto inputs = read_names(session_.get(), onnx::get_input_count, onnx::get_input_name);
  if (!inputs.empty()) input_name_ = inputs.front();
}

std::vector<OutputTensor> OnnxSession::run(const std::string& input, const TensorShape& shape,
                                           std::span<const float> values) {
  // Only points into `values`, which is enough because the run ends before this call returns.
  const auto tensor = make_tensor(std::as_bytes(values), shape, onnx::ElementType::float32);
  return run_model(session_.get(), input.c_str(), tensor.get(), output_names_);
}

std::vector<OutputTensor> OnnxSession::run(const std::string& input, const TensorShape& shape,
                                           std::span<const std::int64_t> values) {
  const auto tensor = make_tensor(std::as_bytes(values), shape, onnx::ElementType::int64);
  return run_model(session_.get(), input.c_str(), tensor.get(), output_names_);
}

ModelInterface describe_onnx_model(const Path& model_file) {
  const auto options = make<onnx::OwnedOptions>(onnx::create_options);
  // Nothing runs on it, so one thread does.
  onnx::set_intra_op_threads(options.get(), 1);
  const auto session = make<onnx::OwnedSession>(onnx::create_session, environment(), model_file.c_str(), options.get());
  return {describe_values(session.get(), onnx::get_input_count, onnx::get_input_name, onnx::get_input_type_info),
          describe_values(session.get(), onnx::get_output_count, onnx::get_output_name, onnx::get_output_type_info)};
}

OnnxSession create_onnx_session(const Path& model_file) {
  // Called outside the fallback, so that a missing or outdated library is reported as such. Below,
  // the GPU attempt would swallow that failure and the CPU attempt would blame the model.
  environment();
  if (auto session = ignoring_failure([&] { return open_preferring_gpu(model_file); })) return std::move(*session);
  return open_on_cpu(model_file);
}

}  // namespace grove
