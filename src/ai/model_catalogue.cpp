/*
 * Two fixed tables say which files the face and the semantic features need, where they are
 * downloaded from and how large they may be. The same file names then serve to find the files on
 * disk, to tell whether a whole set is installed and to check a file's contents. Those checks go
 * by size and by the first bytes, and JSON files are parsed as well.
 */
#include "ai/model_catalogue.h"

#include <algorithm>
#include <vector>

#include "base/json_document.h"
#include "base/text.h"
#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace grove {
namespace {

constexpr std::uint64_t kLargestStubBytes = 1024;
constexpr std::size_t kSniffedBytes = 64;

constexpr ModelHost kCodeHost{"https://github.com", "TOLVEK_CODE_HOST_URL"};
constexpr ModelHost kModelHub{"https://huggingface.co", "TOLVEK_MODEL_HUB_URL"};

constexpr std::uint32_t kFaceModelsMb = 39;
constexpr std::uint32_t kSemanticModelsMb = 393;

/// No file of a set without a pin may be larger than several times the whole set: its host may publish a new version.
constexpr std::uint64_t largest_file_of_set(std::uint32_t set_mb) {
  // The product is taken before the shift, so 39 MB allow 156 MiB, or 163,577,856 bytes. The
  // 64-bit type matters from 1024 MB on, where 32 bits would overflow.
  return std::uint64_t{4} * set_mb << 20;
}

// The face models are Git LFS objects of one commit of the OpenCV model zoo, which records their sizes and digests.
constexpr FilePin kFaceDetectorPin{232'589, "8f2383e4dd3cfbb4553ea8718107fc0423210dc964f9f4280604804ed2552fa4"};
constexpr FilePin kFaceRecogniserPin{38'696'353, "0ba9fbfa01b5270c96627c4ef784da859931e02f04419c829e83484087c34e79"};
// With a pin, `largest_bytes` answers the pinned size, so the tokenizer may have 34,363,039 bytes
// and not the 1,572 MiB that its set would allow.
constexpr FilePin kTokenizerPin{34'363'039, "cb9140fae3ac5122c972d37adf83e1248471a38147ad76f8215c8872c6fd8322"};

constexpr ModelFileSpec kFaceModelFiles[] = {
    {kFaceDetectorFile, kCodeHost,
     "/opencv/opencv_zoo/raw/966be4cb6eefc2a4f586ed0581bf4bbaa2533070"
     "/models/face_detection_yunet/face_detection_yunet_2023mar.onnx",
     100'000, largest_file_of_set(kFaceModelsMb), kFaceDetectorPin},
    {kFaceRecogniserFile, kCodeHost,
     "/opencv/opencv_zoo/raw/966be4cb6eefc2a4f586ed0581bf4bbaa2533070"
     "/models/face_recognition_sface/face_recognition_sface_2021dec.onnx",
     10'000'000, largest_file_of_set(kFaceModelsMb), kFaceRecogniserPin},
};

constexpr ModelFileSpec kSemanticModelFiles[] = {
    {kVisionModelFile, kModelHub,
     "/onnx-community/siglip2-base-patch16-224-ONNX/resolve/main/onnx/vision_model_int8.onnx", 10'000'000,
     largest_file_of_set(kSemanticModelsMb)},
    {kTextModelFile, kModelHub, "/onnx-community/siglip2-base-patch16-224-ONNX/resolve/main/onnx/text_model_int8.onnx",
     10'000'000, largest_file_of_set(kSemanticModelsMb)},
    {kTokenizerFile, kModelHub,
     "/google/siglip2-base-patch16-224/resolve/75de2d55ec2d0b4efc50b3e9ad70dba96a7b2fa2/tokenizer.json", 10'000,
     largest_file_of_set(kSemanticModelsMb), kTokenizerPin},
};

// The string is shortened to what was read, so a file of 20 bytes gives 20 characters and no zeros
// after them.
std::string read_start(const Path& path) {
  const Descriptor file =
      with_prefix("Modell öffnen fehlgeschlagen: ", [&] { return Descriptor::open_regular_file(path); });
  std::string start(kSniffedBytes, '\0');
  start.resize(with_prefix("Modell lesen fehlgeschlagen: ", [&] { return file.read_at(0, start); }));
  return start;
}

bool is_markup(std::string_view start) {
  // The cut may fall inside a character of the page.
  const std::string text = to_valid_utf8(start);
  return std::ranges::any_of(std::array{"<!DOCTYPE", "<html", "<HTML", "<?xml"},
                             [&](const char* opening) { return trim(text).starts_with(opening); });
}

// Reading and parsing have separate prefixes, so the message tells an unreadable file from one
// with broken JSON. The parsed document is dropped, as only its success counts.
void validate_json(const Path& path, std::string_view file_name) {
  const std::string text = with_prefix(fmt::format("Tokenizer JSON unlesbar ({}): ", file_name), [&] {
    std::string content = read_file(path);
    if (!is_valid_utf8(content)) fail("kein gültiges UTF-8");
    return content;
  });
  with_prefix(fmt::format("Tokenizer JSON ungültig ({}): ", file_name), [&] { return JsonDocument(text); });
}

}  // namespace

// `files` refers to the constant array above, which lasts as long as the program, so a copy of the
// set stays usable.
const ModelSet kFaceModels{"faces_buffalo_s", "Gesichtserkennung (OpenCV YuNet + SFace)",
                           "YuNet Detektion (MIT) + SFace 128-dim Personen-Clustering (Apache-2.0)", kFaceModelsMb,
                           kFaceModelFiles};

const ModelSet kSemanticModels{"semantic_siglip2", "Semantische Suche (SigLIP 2 Multilingual INT8)",
                               "Deutsch & Englisch — Alltagssprache-Suche für Fotos & Video-Szenen", kSemanticModelsMb,
                               kSemanticModelFiles};

// The variable replaces the base alone, and the path is appended unchanged. That path begins with
// a slash, so the base ends without one.
std::string ModelFileSpec::url() const {
  return environment_variable(host.variable).value_or(std::string(host.base_url)).append(url_path);
}

// The first folder with a usable file wins, so one in the models folder hides one beside the
// executable. If the executable's folder is unknown, only the models folder is searched.
std::optional<Path> find_model_file(const Path& models_dir, std::string_view file_name) {
  std::vector<Path> folders = {models_dir};
  if (const auto program = executable_folder())
    folders.insert(folders.end(), {*program / "resources" / "models", *program / "models"});

  for (const Path& folder : folders) {
    const auto status = try_file_status(folder / file_name);
    // A stub does not end the search: a full file in a later folder is still found.
    if (status && status->kind == FileKind::regular && status->size > kLargestStubBytes) return folder / file_name;
  }
  return std::nullopt;
}

// Each file is searched for by itself, so a set may be spread over several folders.
bool is_ai_model_installed(const Path& models_dir, const ModelSet& set) {
  return std::ranges::all_of(
      set.files, [&](const ModelFileSpec& file) { return find_model_file(models_dir, file.file_name).has_value(); });
}

// The cheapest check comes first: with a minimum of 100,000, a file of 40,000 bytes fails before
// it is opened, while one of exactly 100,000 goes on. `file_name` and not `path` decides whether
// JSON is expected, so the file may lie under another name meanwhile.
void validate_model_file(const Path& path, std::string_view file_name, std::uint64_t min_bytes) {
  const std::uint64_t size =
      with_prefix(fmt::format("Modell nicht lesbar ({}): ", file_name), [&] { return file_status(path).size; });
  if (size < min_bytes) fail("Modelldatei {} ist zu klein ({} Bytes < {} Bytes)", file_name, size, min_bytes);
  if (is_markup(read_start(path))) fail("Ungültige Modelldatei {} (HTML/XML-Fehlerseite statt Binärmodell)", file_name);
  if (file_name.ends_with(".json")) validate_json(path, file_name);
}

}  // namespace grove
