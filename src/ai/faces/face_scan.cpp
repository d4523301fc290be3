/*
 * Finds and stores the faces of one photo on request. The picture is loaded and run through the
 * models first; only then are its faces matched to persons, written as rows and their crop files
 * updated. The catalog is locked anew for each step, so it stays free while the models run.
 */
#include "ai/faces/face_scan.h"

#include "ai/faces/prepared_images.h"
#include "ai/faces/recognition.h"
#include "ai/model_catalogue.h"
#include "media/classification.h"

namespace grove {
namespace {

PhotoFaces find_faces_in(AiState& ai, const Path& cache_folder, const PendingAiAsset& source) {
  const PreparedFaceImage image = prepare_face_image(
      source.asset_id, load_ai_source_image(cache_folder, source.asset_id, source.abs_path, source.media_type));
  if (!image.input) fail("Das Foto konnte nicht gelesen werden.");

  // Held until the faces are found, so scans share one set of sessions and take turns. The first
  // scan opens it.
  const auto sessions = ai.face_sessions.lock();
  if (!*sessions) sessions->emplace(open_face_sessions(ai.models_dir));
  return find_faces(**sessions, *image.photo, *image.input);
}

StoredFaces store(AiState& ai, CatalogConnection& db, AssetId id, const PhotoFaces& found, bool force_rescan) {
  // Done before the transaction begins: inside one, a full read of the persons has to make do with
  // a single connection.
  ai.known_persons.lock()->refreshed(db, ai.persons_generation);
  StoredFaces stored = (force_rescan ? replace_asset_faces : store_asset_faces)(ai, db, id, found.faces);
  // Makes the next `current` read the changed persons again.
  ++ai.persons_generation;
  return stored;
}

}  // namespace

AssetFacesState scan_asset_faces(AiState& ai, EventSink& events, Catalog& catalog, AssetId id, bool force_rescan) {
  if (!is_ai_model_installed(ai.models_dir, kFaceModels))
    fail("Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.");

  const auto source = get_asset_face_source(*catalog.lock(), id);
  if (source && source->media_type != name_of(MediaType::image)) return {.faces_indexed = true};

  if (source && (force_rescan || !are_faces_indexed(*catalog.lock(), id))) {
    const Path cache_folder = catalog.lock()->cache_folder();
    const PhotoFaces found = find_faces_in(ai, cache_folder, *source);
    const StoredFaces stored = store(ai, *catalog.lock(), id, found, force_rescan);
    update_face_crops(cache_folder, stored, found.crops);
    events.ai_status_updated();
  }
  return get_asset_faces_state(*catalog.lock(), id);
}

}  // namespace grove
