#include "commands/app_state.h"
#include "db/transaction.h"
#include "media/preview.h"
#include "platform/process.h"
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/testing.h"
#include "support/vips_yardstick.h"

namespace grove {
namespace {

constexpr std::array kLargePhotos = {"camera/phone-8mp.jpg", "camera/phone-wide-9mp.jpg", "camera/phone-12mp.jpg"};
constexpr int kPhotos = 384;
constexpr int kYardstickPhotos = 48;
constexpr int kWorkers = 8;

constexpr int kUnchangedFiles = 100'000;
constexpr int kFilesPerFolder = 200;
constexpr Epoch kFileTime = 1'600'000'000;
constexpr int kRescans = 5;

Path photo_path(const Path& folder, int number) {
  return folder / fmt::format("IMG_{:04}.jpg", number);
}

/// A number after the picture's end gives each copy a hash of its own.
void copy_photos(const Path& folder) {
  for (int number = 0; number < kPhotos; ++number) {
    const Path original = sample_file(kLargePhotos[number % kLargePhotos.size()]).value();
    make_file(photo_path(folder, number), read_file(original) + std::to_string(number));
  }
}

Milliseconds vips_time_per_photo(const Path& folder, const Path& target) {
  const auto make_thumbnail = [&](int number) {
    save_vips_thumbnail(photo_path(folder, number), target, kThumbnailEdge);
  };
  make_thumbnail(kYardstickPhotos);
  const auto make_all = [&] {
    for (int number = 0; number < kYardstickPhotos; ++number) make_thumbnail(number);
  };
  return processor_time(make_all) / kYardstickPhotos;
}

void measure_import() {
  TestApp app;
  AppSettings settings = app.state().settings.get();
  settings.max_worker_threads = kWorkers;
  app.state().settings.replace(settings);
  const Path photos = app.folder / "photos";
  copy_photos(photos);

  Milliseconds processor;
  const Milliseconds wall = wall_time([&] { processor = processor_time([&] { app.link_folder(photos); }); });
  const double memory = peak_memory_mb();
  if (const ScanProgress end = app.wait_for_scan(); end.thumbnails_generated != kPhotos) fail("{}", end.message);

  report_ratio("import of a photo / libvips' thumbnail, processor time", processor / kPhotos,
               vips_time_per_photo(photos, app.folder / "yardstick.jpg"), 0.85);
  report_ratio("wall time with 8 workers / an eighth of processor time", wall, processor / kWorkers, 1.25);
  report_limit("peak memory with 8 workers", memory, 500, "MB");
}

void seed_unchanged_files(CatalogConnection& db, const Path& folder) {
  Transaction transaction(db);
  const RootId root = seed_root(db, folder);
  for (int number = 0; number < kUnchangedFiles; ++number) {
    const std::string rel_path = photo_path(fmt::format("Album {}", number / kFilesPerFolder), number);
    set_modified_time(make_file(folder / rel_path), {.seconds = kFileTime});
    seed_asset(db, root, rel_path, {.file_size = 0});
  }
  db.execute("UPDATE assets SET mtime_epoch = ?1, thumb_ready = 1", {kFileTime});
  transaction.commit();
}

void measure_rescan() {
  TestApp app;
  const Path photos = app.folder / "photos";
  seed_unchanged_files(*app.catalog().lock(), photos);

  const Milliseconds rescan = median_time(kRescans, [&] {
    if (const ScanProgress end = app.rescan(); end.scanned_files != kUnchangedFiles) fail("{}", end.message);
  });
  const Command find{.program = "find", .arguments = {photos, "-printf", "%s %T@"}};
  const Milliseconds yardstick = median_time(kRescans, [&] { ChildProcess(find, {}).wait(); });
  report_ratio("rescan of 100,000 unchanged files / find", rescan, yardstick, 3);
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main([] {
    if (grove::sample_file("")) {
      grove::measure_import();
    } else {
      fmt::print("  the import is skipped: FRAMEGROVE_SAMPLES is not set\n");
    }
    grove::measure_rescan();
  });
}
