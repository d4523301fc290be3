#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "ai/model_catalogue.h"
#include "ai/onnx_session.h"
#include "commands/app_state.h"
#include "db/pending_ai_assets.h"
#include "db/person_cleanup.h"
#include "db/transaction.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/resize.h"
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/jpeg_yardstick.h"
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

/// Square planes of `side` pixels with values from 0 to 255, taken from the nearest pixels of the square of `extent`
/// pixels whose upper left corner lies at `left`, `top` in the photo; black beyond the photo.
std::vector<float> square_planes(const JpegPixels& photo, double left, double top, double extent, std::size_t side,
                                 bool blue_first) {
  std::vector<float> planes(3 * side * side);
  const double step = extent / double(side);
  for (std::size_t y = 0; y < side; ++y) {
    const double source_y = std::floor(top + (double(y) + 0.5) * step);
    if (source_y < 0 || source_y >= photo.height) continue;
    for (std::size_t x = 0; x < side; ++x) {
      const double source_x = std::floor(left + (double(x) + 0.5) * step);
      if (source_x < 0 || source_x >= photo.width) continue;
      const unsigned char* pixel = &photo.rgb[(std::size_t(source_y) * photo.width + std::size_t(source_x)) * 3];
      for (std::size_t plane = 0; plane < 3; ++plane)
        planes[(plane * side + y) * side + x] = pixel[blue_first ? 2 - plane : plane];
    }
  }
  return planes;
}

/// Both models, and the planes that each takes of the sample photo: the whole photo in the upper left corner of the
/// detector's square, blue first, and the square around its face for the recogniser, red first.
struct PlainFaceModels {
  PlainFaceModels(const Path& models_dir, const Path& photo)
      : detector(create_onnx_session(models_dir / kFaceDetectorFile)),
        recogniser(create_onnx_session(models_dir / kFaceRecogniserFile)) {
    const JpegPixels pixels = read_jpeg_pixels(photo);
    detector_input = square_planes(pixels, 0, 0, std::max(pixels.width, pixels.height), 640, true);
    const auto box = from_json<std::vector<double>>(
        parse_json(read_file(*sample_file("faces/expected.json")))["astronaut.png"].elements().at(0)["bbox"]);
    const double width = (box[2] - box[0]) * pixels.width;
    const double height = (box[3] - box[1]) * pixels.height;
    const double extent = std::max(width, height);
    recogniser_input = square_planes(pixels, box[0] * pixels.width + (width - extent) / 2,
                                     box[1] * pixels.height + (height - extent) / 2, extent, 112, false);
    run_both();
  }

  void run_both() {
    detector.run(detector.input_name(), {1, 3, 640, 640}, detector_input);
    recogniser.run(recogniser.input_name(), {1, 3, 112, 112}, recogniser_input);
  }

  OnnxSession detector;
  OnnxSession recogniser;
  std::vector<float> detector_input;
  std::vector<float> recogniser_input;
};

/// libjpeg-turbo decodes the photos on as many threads as the pass prepares them on, while this thread runs both
/// models once for each photo, which has one face: the pass, were it to do nothing else and never wait.
void decode_beside_inference(PlainFaceModels& models, const std::vector<PendingAiAsset>& photos) {
  const auto processors = std::size_t(std::max(std::thread::hardware_concurrency(), 1U));
  const std::size_t thread_count = std::min(std::clamp<std::size_t>(processors - 1, 2, 4), photos.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::jthread> decoders;
  while (decoders.size() < thread_count) {
    decoders.emplace_back([&] {
      for (std::size_t index = next++; index < photos.size(); index = next++) decode_jpeg(photos[index].abs_path, 1);
    });
  }
  for (std::size_t photo = 0; photo < photos.size(); ++photo) models.run_both();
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
  PlainFaceModels models(ai.models_dir, photos.front().abs_path);
  report_ratio("the pass over 300 photos, against decoding and inference", kPassPairs, Timed{pass, start_afresh},
               Timed{[&] { decode_beside_inference(models, photos); }}, 1.3);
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
