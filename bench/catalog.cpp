// The catalog's query commands, whole, on a million assets.

#include "commands/app_state.h"
#include "db/asset_filters.h"
#include "support/app/test_app.h"
#include "support/large_catalog.h"
#include "support/large_catalog_app.h"

namespace grove {
namespace {

constexpr int kRuns = 11;
constexpr int kPageSize = 240;

std::string grid_page(AssetQuery query) {
  query.collapse_stacks = true;
  query.limit = kPageSize;
  return to_json(json_object("query", query));
}

class CatalogBench : LargeCatalogApp {
 public:
  /// Every run follows a change, so that it finds nothing remembered.
  void report_after_change(std::string_view what, double target, const std::string& command, const std::string& args) {
    report_ratio(what,
                 median_time(kRuns, [&] { call(command, args); }, [&] { change_catalog(); }), yardstick(), target);
  }

  void report_repeated(std::string_view what, double target, const std::string& command, const std::string& args) {
    call(command, args);
    report_ratio(what, median_time(kRuns, [&] { call(command, args); }), yardstick(), target);
  }

  void report_thousand(std::string_view what, const AssetQuery& query) {
    const std::string total = to_json(parse_json(call("query_assets", grid_page(query)))["total"]);
    report_after_change(fmt::format("{} ({} matches)", what, total), 0.5, "query_assets", grid_page(query));
  }

  void report_stack_deletion() {
    const auto delete_stack = [&] {
      state().catalog_write.lock()->execute("DELETE FROM stacks WHERE id = (SELECT MAX(id) FROM stacks)");
    };
    report_ratio("deleting a stack", median_time(kRuns, delete_stack), yardstick(), 0.1);
  }

 private:
  void change_catalog() {
    state().catalog_write.lock()->execute("UPDATE assets SET mtime_epoch = mtime_epoch + 1 WHERE id = 1");
  }
};

void run() {
  CatalogBench bench;
  bench.report_after_change("grid, first page", 4, "query_assets", grid_page({}));
  bench.report_after_change("grid, middle page", 4, "query_assets", grid_page({.offset = 450'000}));
  bench.report_after_change("grid, last pages", 4, "query_assets", grid_page({.offset = 899'000}));
  bench.report_repeated("grid, first page again", 0.25, "query_assets", grid_page({}));
  bench.report_repeated("grid, middle page again", 0.25, "query_assets", grid_page({.offset = 450'000}));

  bench.report_thousand("folder",
                        {.root_id = LargeCatalog::kFolderRoot, .rel_dir = std::string(LargeCatalog::kFolder)});
  bench.report_thousand("album", {.album_id = LargeCatalog::kAlbum});
  bench.report_thousand("tag", {.tag_id = LargeCatalog::kTag});
  bench.report_thousand("person", {.person_ids = std::vector{LargeCatalog::kPerson}});
  bench.report_thousand("word", {.search = std::string(LargeCatalog::kWord)});

  bench.report_after_change("timeline buckets", 4, "get_timeline_buckets", "{}");
  bench.report_after_change("timeline buckets, images of three roots", 4, "get_timeline_buckets",
                            R"({"rootIds":[1,2,4],"mediaType":"image"})");
  bench.report_after_change("statistics", 4, "get_library_stats", "{}");
  bench.report_after_change("on this day", 4, "get_on_this_day", R"({"windowDays":7})");
  bench.report_after_change("on this day, three roots", 4, "get_on_this_day", R"({"windowDays":7,"rootIds":[1,2,4]})");
  bench.report_stack_deletion();
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main(grove::run);
}
