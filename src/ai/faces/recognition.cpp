/*
 * A photo's faces are detected, each is aligned and turned into a vector by the recogniser, and a
 * crop for display is cut from the same detection. The sessions opened here are passed to each of
 * these steps. The lists for one photo run in parallel, so an index means the same face in all of
 * them, down to the writing of the crop files.
 */
#include "ai/faces/recognition.h"

#include "ai/faces/alignment.h"
#include "ai/model_catalogue.h"
#include "db/cache_paths.h"
#include "indexing/cache_cleanup.h"
#include "media/encode.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr int kCropQuality = 85;

Path require_model_file(const Path& models_dir, std::string_view file_name) {
  const auto file = find_model_file(models_dir, file_name);
  if (!file) fail("Gesichtserkennungs-Modell ({}) nicht gefunden.", file_name);
  return *file;
}

void write_face_crop(const Image& crop, const Path& path) {
  ignoring_failure([&] {
    create_folders(path.parent_path(), Readers::owner);
    write_file_atomically(path, encode_jpeg(crop, kCropQuality), Durability::unsynced, Readers::owner);
  });
}

}  // namespace

// Both files are looked up before either session is created, so a missing recogniser is reported
// without loading the detector.
FaceSessions open_face_sessions(const Path& models_dir) {
  const Path detector = require_model_file(models_dir, kFaceDetectorFile);
  const Path recogniser = require_model_file(models_dir, kFaceRecogniserFile);
  FaceSessions sessions{create_onnx_session(detector), create_onnx_session(recogniser)};

  // A foreign model would refuse every picture, and the job would walk the whole library only to report success.
  const Image blank = Image::blank({kAlignedSide, kAlignedSide});
  // The results are dropped, since only a failure matters here. The blank has the side of an
  // aligned face already, so the recogniser can take it as it is.
  detect_faces(sessions.detector, build_yunet_input(blank).value());
  embed_face(sessions.recogniser, blank);
  return sessions;
}

Embedding embed_face(OnnxSession& recogniser, const Image& aligned) {
  const std::vector<float> planes = to_planes(aligned, kAlignedSide, PlaneOrder::red_first);
  return with_prefix("SFace Inferenz Fehler: ", [&] {
    auto outputs = recogniser.run(recogniser.input_name(), {1, kRgb, kAlignedSide, kAlignedSide}, planes);
    if (outputs.empty() || outputs.front().values.empty()) fail("Output fehlte");
    return normalize_embedding(std::move(outputs.front().values));
  });
}

// A face that cannot be aligned is passed over, but a failure of the detector or the recogniser
// leaves the function and fails the whole photo.
RecognisedFaces recognise_faces(FaceSessions& sessions, const Image& photo, const YunetInput& input) {
  RecognisedFaces recognised;
  for (const DetectedFace& face : detect_faces(sessions.detector, input)) {
    const auto aligned = ignoring_failure([&] { return align_for_recogniser(photo, face); });
    if (!aligned) continue;
    // The vector is computed before either list grows, and both grow together, which keeps `faces`
    // and `detected` in step.
    recognised.faces.push_back({face.bbox, embed_face(sessions.recogniser, *aligned)});
    recognised.detected.push_back(face);
  }
  return recognised;
}

std::vector<Image> cut_display_crops(const Image& photo, const RecognisedFaces& recognised) {
  std::vector<Image> crops;
  // The recogniser's crop of these faces succeeded, and the display crop asks no more of a face.
  for (const DetectedFace& face : recognised.detected) crops.push_back(cut_display_crop(photo, face));
  return crops;
}

PhotoFaces find_faces(FaceSessions& sessions, const Image& photo, const YunetInput& input) {
  RecognisedFaces recognised = recognise_faces(sessions, photo, input);
  std::vector<Image> crops = cut_display_crops(photo, recognised);
  return {std::move(recognised.faces), std::move(crops)};
}

// `crops` must hold a crop for each stored face, in the same order, since they are matched by
// index. Removal comes first, so an id in both lists ends up with its new crop.
void update_face_crops(const Path& cache_folder, const StoredFaces& stored, std::span<const Image> crops) {
  for (const FaceId face : stored.removed) remove_face_crop(cache_folder, face);
  for (std::size_t index = 0; index < stored.faces.size(); ++index)
    write_face_crop(crops[index], face_crop_path(cache_folder, stored.faces[index].face_id));
}

}  // namespace grove
