#include <simdjson.h>

#include <algorithm>
#include <random>

#include "ai/siglip.h"
#include "ai/tokenizer/tokenizer.h"
#include "db/semantic_vectors.h"
#include "db/transaction.h"
#include "media/decode.h"
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/test_models.h"

namespace grove {
namespace {

constexpr int kVectors = 100'000;
constexpr std::size_t kLength = 768;
constexpr int kRuns = 7;

void fill_with_vectors(CatalogConnection& db) {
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
  db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

/// Brings every vector's bytes into memory, and does nothing with them.
void read_blobs(CatalogConnection& db) {
  static std::array<std::byte, kLength * sizeof(float)> bytes;
  for (Statement rows = db.prepare("SELECT vector FROM semantic_vectors"); rows.step();) {
    std::ranges::copy(rows.get<Blob>(0), bytes.begin());
    asm volatile("" : : "r"(bytes.data()) : "memory");
  }
}

void measure_search() {
  TestApp app;
  install_test_models(app.data_folder() / "models");
  fill_with_vectors(*app.catalog().lock());
  CatalogConnection db = open_read_connection(app.data_folder() / "catalog.sqlite", app.data_folder() / "cache");

  const Timed search{[&] { app.call("semantic_search", R"({"query": "rot", "topK": 160})"); }};
  report_ratio("search among 100,000 vectors, against reading them", kRuns, search, Timed{[&] { read_blobs(db); }}, 2);
}

void measure_tokenizer() {
  const Path file = test_data("real_tokenizer.json");
  const auto parse = [&] {
    simdjson::dom::parser parser;
    if (parser.load(file.native()).error()) fail("{} is no JSON", file.native());
  };
  report_ratio("loading the tokenizer, against simdjson on its file", kRuns, Timed{[&] { load_tokenizer(file); }},
               Timed{parse}, 5);
}

}  // namespace
}  // namespace grove

int main() {
  grove::prepare_process();
  grove::prepare_image_libraries();
  grove::measure_search();
  grove::measure_tokenizer();
}
