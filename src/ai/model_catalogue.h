#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace grove {

inline constexpr std::string_view kFaceDetectorFile = "yunet_det.onnx";
inline constexpr std::string_view kFaceRecogniserFile = "sface_rec.onnx";
inline constexpr std::string_view kVisionModelFile = "siglip2_vision_int8.onnx";
inline constexpr std::string_view kTextModelFile = "siglip2_text_int8.onnx";
inline constexpr std::string_view kTokenizerFile = "siglip2_tokenizer.json";

/// A public source of models. The environment variable, where it is set, names a mirror of it.
struct ModelHost {
  std::string_view base_url;
  const char* variable;
};

/// The one file that its publisher records by its size and SHA-256: nothing else is taken in its place.
struct FilePin {
  std::uint64_t bytes = 0;
  std::string_view sha256_hex;
};

struct ModelFileSpec {
  std::string_view file_name;
  ModelHost host;
  std::string_view url_path;
  /// A download that is smaller cannot be the file.
  std::uint64_t min_bytes = 0;
  /// Nor can one that is larger, and it is stopped there rather than fill the disk.
  std::uint64_t max_bytes = 0;
  std::optional<FilePin> pin;

  std::string url() const;
  /// The pin's size where there is one.
  std::uint64_t largest_bytes() const { return pin ? pin->bytes : max_bytes; }
};

/// The files that one feature needs, in the order of their download.
struct ModelSet {
  std::string_view id;
  std::string_view name;
  std::string_view description;
  std::uint32_t approx_size_mb = 0;
  std::span<const ModelFileSpec> files;
};

extern const ModelSet kFaceModels;
extern const ModelSet kSemanticModels;
inline constexpr std::array kModelSets = {&kFaceModels, &kSemanticModels};

/// Looks in the models folder, then in `resources/models` and `models` beside the executable. A file of 1024 bytes or
/// less counts as missing.
std::optional<Path> find_model_file(const Path& models_dir, std::string_view file_name);

/// Whether every file of the set is found.
bool is_ai_model_installed(const Path& models_dir, const ModelSet& set);

/// Fails unless the file at `path` is large enough, is no error page and, if it is meant to be JSON, parses.
void validate_model_file(const Path& path, std::string_view file_name, std::uint64_t min_bytes);

}  // namespace grove
