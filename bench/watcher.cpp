/*
 * Times how long a watched root takes to list photos copied into it, against a plain scan of the
 * same photos. Each run builds a new `TestApp`. Both sides end on the same query, which wants the
 * full number of photos present and with their thumbnails.
 */
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr int kPhotos = 2000;
constexpr int kPhotosPerFolder = 250;
constexpr int kRuns = 3;

/// A number after the picture's end gives each copy a hash of its own.
void make_photos(const Path& folder) {
  const std::string photo = read_file(make_photo(folder / "0/0.jpg", {.width = 2000, .height = 1500}));
  // Whole division spreads the numbers over folders: 499 / 250 is 1, so that copy is 1/499.jpg.
  for (int number = 0; number < kPhotos; ++number)
    make_file(folder / fmt::format("{}/{}.jpg", number / kPhotosPerFolder, number), photo + std::to_string(number));
}

bool all_are_listed(TestApp& app) {
  const char* kListed = "SELECT COUNT(*) FROM assets WHERE is_missing = 0 AND thumb_ready = 1";
  return app.catalog().lock()->query_value<int>(kListed) == kPhotos;
}

Milliseconds time_to_scan(const Path& photos) {
  TestApp app;
  // Linking has to finish the scan before it returns, or the check below ends the run.
  const Milliseconds time = wall_time([&] { app.link_folder(photos); });
  if (!all_are_listed(app)) fail("the scan has left photos out");
  return time;
}

Milliseconds time_to_copy_and_notice(const Path& photos) {
  TestApp app(Watchers::heard);
  const Path root = app.folder / "watched";
  // Linked before the clock starts, so that only the copying and the noticing are timed.
  app.link_folder(root);
  return wall_time([&] {
    std::filesystem::copy(photos, root, std::filesystem::copy_options::recursive);
    wait_until([&] { return all_are_listed(app); });
  });
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main([] {
    const grove::TemporaryFolder photos;
    grove::make_photos(photos.path());
    grove::report_ratio(
        "2,000 photos copied into a watched root / their scan", grove::kRuns,
        [&] { return grove::time_to_copy_and_notice(photos.path()); },
        [&] { return grove::time_to_scan(photos.path()); }, 2);
  });
}
