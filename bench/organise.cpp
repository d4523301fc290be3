// Tags, stacks and duplicates on a million assets.

#include <future>

#include "commands/app_state.h"
#include "support/app/test_app.h"
#include "support/large_catalog_app.h"

namespace grove {
namespace {

constexpr int kRuns = 3;

// 5,000 tags on three levels, and one of the lowest on every fifth asset.
constexpr const char* kTags = R"sql(
DELETE FROM asset_tags;
DELETE FROM tags;
INSERT INTO tags (id, name, full_path) SELECT id, 'Thema ' || id, 'Thema ' || id FROM assets WHERE id <= 50;
INSERT INTO tags (id, name, parent_id, full_path)
  SELECT a.id, 'Ort ' || a.id, t.id, t.full_path || ' > Ort ' || a.id
  FROM assets a JOIN tags t ON t.id = a.id % 50 + 1 WHERE a.id BETWEEN 51 AND 500;
INSERT INTO tags (id, name, parent_id, full_path)
  SELECT a.id, 'Motiv ' || a.id, t.id, t.full_path || ' > Motiv ' || a.id
  FROM assets a JOIN tags t ON t.id = a.id % 450 + 51 WHERE a.id BETWEEN 501 AND 5000;
INSERT INTO asset_tags SELECT id, id / 5 * 7 % 4500 + 501 FROM assets WHERE id % 5 = 0;)sql";

// 5,000 bursts of three, and 5,000 live photos.
constexpr const char* kStackable = R"sql(
UPDATE assets SET media_type = 'image', is_missing = 0,
                  taken_at_epoch = (SELECT first.taken_at_epoch FROM assets first WHERE first.id = assets.id / 200 * 200 + 1)
  WHERE id % 200 BETWEEN 1 AND 3;
UPDATE assets SET media_type = IIF(id % 200 = 100, 'image', 'video'), is_missing = 0,
                  file_name = 'Live ' || (id / 200) || IIF(id % 200 = 100, '.heic', '.mov')
  WHERE id % 200 IN (100, 101);)sql";

// 20,000 files that exist twice.
constexpr const char* kCopies = R"sql(
UPDATE assets SET (file_hash_partial, file_size) =
                  (SELECT file_hash_partial, file_size FROM assets original WHERE original.id = assets.id - 1)
  WHERE id % 50 = 10;)sql";

void measure_tags(LargeCatalogApp& app) {
  // The script counts on asset ids that run from 1. Asset 10 gets tag 10 / 5 * 7 % 4500 + 501 =
  // 515. As 7 and 4500 share no factor, the links go round all 4,500 tags of the lowest level,
  // about 44 assets to each.
  app.state().catalog_write.lock()->execute_batch(kTags);
  report_ratio("listing 5,000 tags on 200,000 assets / SQLite counting the assets", kRuns,
               Timed{[&] { app.call("list_tags", "{}"); }}, app.count_assets(), 10);

  std::vector<AssetId> assets;
  for (int id = 500'001; id <= 510'000; ++id) assets.emplace_back(id);
  int run = 0;
  const auto tag_them = [&] {
    // The counter gives each run a new tag, `Neu/1`, then `Neu/2`, so no run finds its assets
    // tagged already.
    app.call("add_tag_to_assets", to_json(json_object("assetIds", assets, "fullPath", fmt::format("Neu/{}", ++run))));
  };
  report_ratio("tagging 10,000 assets / SQLite counting the assets", kRuns, Timed{tag_them}, app.count_assets(), 10);
}

// Shapes the catalog into bursts and live photos, times the rebuild alone, then times pages of the
// grid while another rebuild runs.
void measure_stacks(LargeCatalogApp& app) {
  // In each block of 200 ids, three share a time and two share a name: 201 to 203 all take the
  // time of 201, while 300 and 301 become `Live 1.heic` and `Live 1.mov`.
  app.state().catalog_write.lock()->execute_batch(kStackable);
  const auto rebuild = [&] { return app.call("rebuild_stacks", "{}"); };
  // This rebuild is not timed. It shows the command's answer, and the timed ones then start from a
  // catalog that has been through a rebuild.
  fmt::print("  {}\n", rebuild());
  report_ratio("rebuilding 10,000 stacks / SQLite counting the assets", kRuns, Timed{[&] { rebuild(); }},
               app.count_assets(), 100);

  // The grid is on show before a rebuild begins.
  const auto show_page = [&] { app.call("query_assets", R"({"query":{"offset":0,"limit":240}})"); };
  show_page();
  // The launch policy forces a thread of its own; a deferred call would never become ready, and
  // the loop below would not end.
  auto rebuilding = std::async(std::launch::async, rebuild);
  Milliseconds slowest{};
  // Waits up to 20 ms between pages, so that they sample the whole rebuild. One that ends within
  // the first 20 ms leaves `slowest` at zero.
  while (rebuilding.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    slowest = std::max(slowest, wall_time(show_page));
  }
  // Rethrows here what the rebuild threw on its thread.
  rebuilding.get();
  // Counted only once the rebuild is over, so that it does not slow the yardstick too.
  const Milliseconds counting = median_time(kRuns, app.count_assets().work);
  report_comparison("the slowest page of the grid meanwhile / SQLite counting the assets",
                    {slowest, counting, slowest / counting}, 10);
}

/// The command's grouping by size and hash, on a connection of its own as the command's is, reading every group.
constexpr const char* kPlainCopies = R"sql(
  SELECT file_hash_partial, file_size, COUNT(*) * file_size AS bytes
  FROM assets INDEXED BY idx_assets_missing_hash_size WHERE is_missing = 0
  GROUP BY file_hash_partial, file_size HAVING COUNT(*) > 1 AND bytes > 0 AND file_hash_partial <> ''
  ORDER BY bytes DESC)sql";

/// The bursts are those that `measure_stacks` has made.
void measure_duplicates(LargeCatalogApp& app) {
  // Asset 60 takes hash and size from 59, and so on in steps of 50. Neither the copies nor their
  // originals fall on the ids that `kStackable` changes, so the bursts stay as they were.
  app.state().catalog_write.lock()->execute_batch(kCopies);
  const auto search = [&](const std::string& kind) {
    app.call("find_duplicate_groups", to_json(json_object("kind", kind)));
  };
  const auto group_plainly = [&] {
    CatalogConnection reader = open_read_connection(app.state().paths.catalog, app.state().paths.cache);
    std::int64_t groups = 0;
    for (Statement rows = reader.prepare(kPlainCopies); rows.step(); ++groups) {
      std::string hash;
      std::int64_t size = 0, bytes = 0;
      rows.read_into(0, hash, size, bytes);
    }
    return groups;
  };
  // Runs once before the timing, and its count shows whether the copies are there to be found.
  fmt::print("  {} groups of exact copies\n", group_plainly());
  report_ratio("finding exact duplicates / plain SQL grouping by size and hash", kRuns, Timed{[&] { search("exact"); }},
               Timed{[&] { group_plainly(); }}, 2);
  report_ratio("finding burst duplicates / SQLite counting the assets", kRuns, Timed{[&] { search("burst"); }},
               app.count_assets(), 20);
}

// All three share one catalog and change it, so the order matters: the burst search needs the
// bursts from `measure_stacks`.
void run() {
  LargeCatalogApp app;
  measure_tags(app);
  measure_stacks(app);
  measure_duplicates(app);
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main(grove::run);
}
