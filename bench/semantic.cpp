#include <simdjson.h>

#include <algorithm>
#include <random>

#include "ai/model_catalogue.h"
#include "ai/siglip.h"
#include "ai/tokenizer/tokenizer.h"
#include "base/text.h"
#include "commands/app_state.h"
#include "db/semantic_vectors.h"
#include "db/transaction.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/preview.h"
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/test_models.h"

namespace grove {
namespace {

constexpr int kVectors = 100'000;
// Also sizes the buffer in `read_blobs`, so a stored vector may take no more than 768 floats, or
// 3,072 bytes.
constexpr std::size_t kLength = 768;
constexpr int kRuns = 7;
/// Each sample photo is indexed this often.
constexpr int kCopies = 5;
/// Each pair indexes every photo twice, once in the pass and once in its yardstick, for some seconds.
constexpr int kIndexingPairs = 5;
constexpr std::string_view kQuery = "ein hund am strand";
// With five copies of each of these eight, a pass indexes 40 photos.
constexpr std::array kSamplePhotos = {"camera/compact-gps.jpg",  "camera/phone-12mp.jpg",     "camera/phone-8mp.jpg",
                                      "camera/phone-tiled.heic", "camera/phone-wide-9mp.jpg", "faces/astronaut.png",
                                      "faces/camera.png",        "faces/coffee.png"};

/// The folder of the real SigLIP 2 files; none without `FRAMEGROVE_REAL_MODELS`.
std::optional<Path> real_models_folder() {
  // A variable that is set but empty counts as not set.
  const auto folder = environment_variable("FRAMEGROVE_REAL_MODELS");
  if (!folder || folder->empty()) return std::nullopt;
  return Path(*folder);
}

void install_real_semantic_models(const Path& real_folder, const Path& models_dir) {
  std::filesystem::create_directories(models_dir);
  // Links spare copying the model files. Creating one fails where the name is taken, so the folder
  // must not hold these files yet.
  for (const std::string_view name : {kVisionModelFile, kTextModelFile, kTokenizerFile})
    std::filesystem::create_symlink(real_folder / name, models_dir / name);
}

/// The real YuNet, and the stand-in for SFace, whose real weights are not among the samples.
void install_face_models(const Path& models_dir) {
  install_test_face_models(models_dir);
  const Path detector = *sample_file("models/yunet_det.onnx");
  make_file(models_dir / detector.filename(), read_file(detector));
}

void fill_with_vectors(CatalogConnection& db) {
  // Seeded by default, so every run of the benchmark stores the same vectors.
  std::minstd_rand random;
  std::uniform_int_distribution any_value(-1000, 1000);
  Embedding vector(kLength);
  const RootId root = seed_root(db, "/fotos");
  with_immediate_transaction(db, [&] {
    for (int index = 0; index < kVectors; ++index) {
      std::ranges::generate(vector, [&] { return float(any_value(random)); });
      const AssetId id = seed_asset(db, root, fmt::format("{}.jpg", index));
      store_semantic_vector(db, id, std::nullopt, normalize_embedding(vector));
    }
  });
  // Moves the new rows from the write-ahead log into the database file, so that the timed reads do
  // not have to go through a large log. It has to follow the commit, as a checkpoint cannot run
  // inside the write transaction.
  db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

/// Brings every vector's bytes into memory, and does nothing with them.
void read_blobs(CatalogConnection& db) {
  static std::array<std::byte, kLength * sizeof(float)> bytes;
  for (Statement rows = db.prepare("SELECT vector FROM semantic_vectors"); rows.step();) {
    std::ranges::copy(rows.get<Blob>(0), bytes.begin());
    // Tells the compiler that the bytes are used; otherwise it could drop the copy, and the
    // yardstick would measure less than it claims.
    asm volatile("" : : "r"(bytes.data()) : "memory");
  }
}

/// With the stand-in models, whose text encoder takes next to no time.
void measure_search_on_stand_ins() {
  TestApp app;
  install_test_models(app.data_folder() / "models");
  fill_with_vectors(*app.catalog().lock());
  // The yardstick reads through its own connection to the app's catalog, so it does not hold the
  // app's lock.
  CatalogConnection db = open_read_connection(app.data_folder() / "catalog.sqlite", app.data_folder() / "cache");

  const Timed search{[&] { app.call("semantic_search", R"({"query": "rot", "topK": 160})"); }};
  report_ratio("search among 100,000 vectors, against reading them", kRuns, search, Timed{[&] { read_blobs(db); }}, 2);
}

void measure_search(const Path& real_folder) {
  TestApp app;
  install_real_semantic_models(real_folder, app.data_folder() / "models");
  fill_with_vectors(*app.catalog().lock());
  CatalogConnection db = open_read_connection(app.data_folder() / "catalog.sqlite", app.data_folder() / "cache");

  OnnxSession text_encoder = create_onnx_session(real_folder / kTextModelFile);
  // Tokenized once, outside the timing: the yardstick pays for the encoder and the reading alone,
  // and the search has to fit its tokenizing and ranking into the margin.
  const std::vector<std::int64_t> ids =
      to_text_input(load_tokenizer(real_folder / kTokenizerFile).encode(to_lower(kQuery)));
  const auto encode_and_read = [&] {
    text_encoder.run("input_ids", {1, std::int64_t(ids.size())}, ids);
    read_blobs(db);
  };

  const std::string arguments = to_json(json_object("query", std::string(kQuery), "topK", 160));
  // The first search loads the tokenizer and the text encoder, which every later one finds loaded.
  app.call("semantic_search", arguments);
  report_ratio("search among 100,000 vectors, against encoding and reading", kRuns,
               Timed{[&] { app.call("semantic_search", arguments); }}, Timed{encode_and_read}, 1.3);
}

/// The sample photos, as large as HD previews, each `kCopies` times.
std::vector<Path> add_photos(CatalogConnection& db, const Path& folder) {
  const RootId root = seed_root(db, folder);
  std::vector<Path> photos;
  for (const char* sample : kSamplePhotos) {
    // Each sample is decoded and encoded once, and its copies share the bytes under names such as
    // `coffee-0.jpg` to `coffee-4.jpg`.
    const Image image = decode_image(*sample_file(sample), {.max_edge = kHdPreviewEdge}).image;
    const std::string jpeg = encode_jpeg(to_rgb(image), 85);
    const std::string stem = Path(sample).stem().native();
    for (int copy = 0; copy < kCopies; ++copy) {
      const std::string name = fmt::format("{}-{}.jpg", stem, copy);
      photos.push_back(make_file(folder / name, jpeg));
      // The row is written directly, so the photos are in the catalog without a scan.
      seed_asset(db, root, name);
    }
  }
  return photos;
}

// Runs between the timed passes. Without it a pass would start with the vectors of the one before,
// while `measure_indexing` expects every photo to be processed again.
void forget_analysis(TestApp& app) {
  const auto db = app.catalog().lock();
  db->execute("DELETE FROM semantic_vectors");
  db->execute("DELETE FROM ai_indexed");
}

void run_analysis(TestApp& app, std::string_view task) {
  app.call("start_ai_indexing", json_object("task", std::string(task)));
  AiState& ai = app.state().ai;
  // The command starts a job that goes on after the call, so its progress is polled. The lock is
  // taken anew for each look and released in between, which lets the job update it.
  wait_until([&] { return !ai.job_progress.lock()->is_running; });
  // Looked at only after the job has stopped, so that a failed analysis is not reported as a quick
  // one.
  if (const auto error = ai.job_progress.lock()->error) fail("the analysis failed: {}", *error);
}

/// Before anything else of this process, so that its peak is the job's.
void measure_job_memory(const Path& real_folder) {
  TestApp app;
  const Path models_dir = app.state().ai.models_dir;
  install_real_semantic_models(real_folder, models_dir);
  install_face_models(models_dir);
  add_photos(*app.catalog().lock(), app.folder / "photos");
  // Making the photos has already raised the peak by now. If the job's figure equals this one, the
  // job stayed below what the preparation needed.
  const double before = peak_memory_mb();
  run_analysis(app, "all");
  fmt::print("  {:<58}{:10.1f} MB ({:.1f} MB before it; SFace is its stand-in)\n",
             "peak memory of the analysis job with both model sets", peak_memory_mb(), before);
}

void measure_indexing(const Path& real_folder) {
  TestApp app;
  install_real_semantic_models(real_folder, app.state().ai.models_dir);
  const std::vector<Path> photos = add_photos(*app.catalog().lock(), app.folder / "photos");

  OnnxSession vision_encoder = create_onnx_session(real_folder / kVisionModelFile);
  // Decoded and scaled ahead of the timing and all kept in memory: 3 x 224 x 224 floats are about
  // 0.6 MB a photo, or 24 MB for 40. The yardstick is thus the encoder alone, while the pass also
  // reads, decodes and stores.
  std::vector<std::vector<float>> inputs;
  for (const Path& photo : photos)
    inputs.push_back(to_vision_input(decode_image(photo, {.max_edge = kHdPreviewEdge}).image));
  const auto encode = [&] {
    for (const std::vector<float>& input : inputs) vision_encoder.run("pixel_values", {1, 3, 224, 224}, input);
  };

  const auto pass = [&] {
    run_analysis(app, "semantic");
    // A pass that skipped photos would look faster than the encoder allows.
    if (app.state().ai.job_progress.lock()->processed != photos.size()) fail("the pass missed photos");
  };
  report_ratio(fmt::format("indexing {} photos for search, against the vision encoder", photos.size()), kIndexingPairs,
               Timed{pass, [&] { forget_analysis(app); }}, Timed{encode}, 1.3);
}

void measure_tokenizer() {
  const Path file = test_data("real_tokenizer.json");
  const auto parse = [&] {
    // A new parser each time, so that its buffers are allocated in every run, as on a first load.
    simdjson::dom::parser parser;
    if (parser.load(file.native()).error()) fail("{} is no JSON", file.native());
  };
  report_ratio("loading the tokenizer, against simdjson on its file", kRuns, Timed{[&] { load_tokenizer(file); }},
               Timed{parse}, 5);
}

}  // namespace
}  // namespace grove

int main() {
  using namespace grove;
  prepare_process();
  prepare_image_libraries();
  const auto real_folder = real_models_folder();
  if (!real_folder) {
    fmt::print("The rows on the real SigLIP 2 files need FRAMEGROVE_REAL_MODELS.\n");
    measure_search_on_stand_ins();
  } else if (!sample_file("")) {
    fmt::print("Indexing and the analysis job's memory are measured on sample photos: set FRAMEGROVE_SAMPLES.\n");
  } else {
    measure_job_memory(*real_folder);
    measure_indexing(*real_folder);
  }
  // Needs the models but no photos, so it also runs when the samples are missing.
  if (real_folder) measure_search(*real_folder);
  measure_tokenizer();
}
