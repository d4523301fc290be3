#include <algorithm>
#include <random>

#include "ai/faces/alignment.h"
#include "ai/faces/prepared_images.h"
#include "ai/faces/recognition.h"
#include "commands/app_state.h"
#include "db/person_cleanup.h"
#include "db/transaction.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/resize.h"
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/test_models.h"

namespace grove {
namespace {

constexpr int kPersons = 10'000;
constexpr int kFacesEach = 10;
constexpr int kNamed = 1'000;
/// Unnamed groups that look like a named person, so that re-clustering moves their faces.
constexpr int kLookalikes = 200;
constexpr int kPhotos = 300;
constexpr int kRuns = 3;
/// The pass and its yardstick each take seconds on all cores, so that a neighbour's load moves one pair's ratio much.
constexpr int kPassPairs = 5;

/// A random direction, or one close to `centre`.
Embedding any_face(std::minstd_rand& random, Embedding centre = Embedding(128)) {
  for (float& value : centre) value += std::uniform_real_distribution(-0.1F, 0.1F)(random);
  return normalize_embedding(std::move(centre));
}

/// The faces of a person lie far apart in the file, as they do after a real pass.
void fill_with_faces(CatalogConnection& db) {
  std::minstd_rand random;
  const RootId root = seed_root(db, "/fotos");
  std::vector<Embedding> centres;
  Transaction transaction(db);
  for (int index = 0; index < kPersons; ++index) {
    const bool is_lookalike = index >= kNamed && index < kNamed + kLookalikes;
    centres.push_back(is_lookalike ? centres[index - kNamed] : any_face(random));
    db.execute("INSERT INTO persons (name) VALUES (IIF(?1, 'Person ' || ?2, NULL))", {index < kNamed, index});
  }
  for (int index = 0; index < kPersons * kFacesEach; ++index) {
    const PersonId person(index % kPersons + 1);
    const auto face =
        db.insert<FaceId>("INSERT INTO face_detections (asset_id, person_id, bbox_json) VALUES (?1, ?2, '[0,0,1,1]')",
                          {seed_asset(db, root, fmt::format("{}.jpg", index)), person});
    const Embedding vector = any_face(random, centres[index % kPersons]);
    db.execute("INSERT INTO face_vectors VALUES (?1, ?2)", {face, embedding_as_blob(vector)});
    offer_as_cover(db, person, face);
  }
  db.execute("INSERT INTO ai_indexed (asset_id, faces_done) SELECT id, 1 FROM assets");
  transaction.commit();
  db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

/// Copies of a photo with one face, as large as an HD preview.
std::vector<PendingAiAsset> add_photos(CatalogConnection& db, const Path& folder) {
  const Image sample = decode_image(*sample_file("faces/astronaut.png")).image;
  const std::string jpeg = encode_jpeg(resize_image(sample, {1600, 1600}, ResizeFilter::triangle), 85);
  const RootId root = seed_root(db, folder);
  for (int index = 0; index < kPhotos; ++index)
    seed_asset(db, root, make_file(folder / fmt::format("{}.jpg", index), jpeg).filename());
  return list_assets_pending_faces(db);
}

/// On the same threads as the pass.
void decode_and_infer(const AiState& ai, std::vector<PendingAiAsset> photos) {
  FaceSessions sessions = open_face_sessions(ai.models_dir);
  const Image aligned = Image::blank({kAlignedSide, kAlignedSide});
  PreparedImages images(std::move(photos), "/no-cache", ai.control);
  while (const auto image = images.next()) {
    for (auto faces = detect_faces(sessions.detector, *image->input).size(); faces > 0; --faces)
      embed_face(sessions.recogniser, aligned);
  }
}

void measure_pass(TestApp& app) {
  AiState& ai = app.state().ai;
  const auto photos = add_photos(*app.catalog().lock(), app.folder / "photos");
  const auto start_afresh = [&] {
    const auto db = app.catalog().lock();
    db->execute("DELETE FROM face_detections WHERE asset_id > ?1", {kPersons * kFacesEach});
    db->execute("DELETE FROM ai_indexed WHERE asset_id > ?1", {kPersons * kFacesEach});
    ai.known_persons.lock()->discard();
  };
  const auto pass = [&] {
    app.call("start_ai_indexing", R"({"task": "faces"})");
    wait_until([&] { return !ai.job_progress.lock()->is_running; });
    if (ai.job_progress.lock()->faces_found != kPhotos) fail("the pass missed faces");
  };
  report_ratio("the pass over 300 photos, against decoding and inference", kPassPairs, Timed{pass, start_afresh},
               Timed{[&] { decode_and_infer(ai, photos); }}, 1.3);
}

/// What the scan of one photo does before it stores the faces.
void measure_model_upkeep(TestApp& app) {
  AiState& ai = app.state().ai;
  const auto refresh = [&] {
    const auto db = app.catalog().lock();
    ai.known_persons.lock()->refreshed(*db, ai.persons_generation);
  };
  const auto edit = [&] { app.call("split_face_to_new_person", json_object("faceId", kPersons)); };
  report_ratio("the person model after an edit, against reading it whole", kRuns, Timed{refresh, edit},
               Timed{refresh, [&] { ai.known_persons.lock()->discard(); }}, 0.1);
}

void measure_reclustering(TestApp& app) {
  Milliseconds slowest{};
  const Milliseconds whole = wall_time([&] {
    auto answer = app.send("recluster_unnamed_faces");
    for (int rating = 0; answer.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready; ++rating) {
      const JsonValue arguments = json_object("assetId", 1, "rating", rating % 5);
      slowest = std::max(slowest, wall_time([&] { app.call("set_asset_rating", arguments); }));
    }
  });
  const auto persons = app.catalog().lock()->query_value<int>("SELECT COUNT(*) FROM persons").value();
  report_limit(fmt::format("the slowest rating while re-clustering ({:.0f} ms, {} groups dissolved)", whole.count(),
                           kPersons - persons),
               slowest.count(), 100, "ms");
}

}  // namespace
}  // namespace grove

int main() {
  using namespace grove;
  prepare_process();
  prepare_image_libraries();
  TestApp app;
  fill_with_faces(*app.catalog().lock());
  measure_reclustering(app);
  measure_model_upkeep(app);

  const auto detector = sample_file("models/yunet_det.onnx");
  if (!detector) {
    fmt::print("The pass is measured with the real detector: set FRAMEGROVE_SAMPLES.\n");
    return 0;
  }
  install_test_face_models(app.state().ai.models_dir);
  make_file(app.state().ai.models_dir / detector->filename(), read_file(*detector));
  measure_pass(app);
}
