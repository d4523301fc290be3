#pragma once

#include "ai/ai_state.h"
#include "ai/faces/detection.h"
#include "ai/faces/face_store.h"

// From a photo to its faces in the catalog: what the face pass and the scan of one photo share.

namespace grove {

/// Opens the detector and the recogniser. Fails when one is missing or does not take our pictures.
FaceSessions open_face_sessions(const Path& models_dir);

/// SFace's vector of an aligned face. Fails when the model does not run or gives nothing.
Embedding embed_face(OnnxSession& recogniser, const Image& aligned);

/// The faces of a photo, the best first, and a display crop for each.
struct PhotoFaces {
  std::vector<EmbeddedFace> faces;
  std::vector<Image> crops;
};

/// Leaves out faces that are too small. Fails when a model does: a photo with faces must not pass for one without.
PhotoFaces find_faces(FaceSessions& sessions, const Image& photo, const YunetInput& input);

/// `find_faces` without the display crops, which `cut_display_crops` adds later, and on any thread: `detected` says
/// where each face of `faces` was found.
struct RecognisedFaces {
  std::vector<DetectedFace> detected;
  std::vector<EmbeddedFace> faces;
};
RecognisedFaces recognise_faces(FaceSessions& sessions, const Image& photo, const YunetInput& input);
std::vector<Image> cut_display_crops(const Image& photo, const RecognisedFaces& recognised);

/// Writes the crops of the faces that were stored, and removes those of faces that went. A crop that cannot be written
/// is left out. Call it after the commit, without a lock.
void update_face_crops(const Path& cache_folder, const StoredFaces& stored, std::span<const Image> crops);

}  // namespace grove
