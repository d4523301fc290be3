/*
 * Measures two jobs against plain yardsticks: importing a folder of large photos, and rescanning a
 * folder in which nothing has changed. The import works on copies of sample photos and is compared
 * per photo with libvips and libjpeg-turbo; its results also collect in one list, from which the
 * spread over the workers and the peak memory are reported afterwards. The rescan makes its own
 * empty files and matching catalog rows, so it needs no samples.
 */
#include "commands/app_state.h"
#include "db/transaction.h"
#include "media/preview.h"
#include "platform/process.h"
#include "support/app/test_app.h"
#include "support/jpeg_yardstick.h"
#include "support/measure.h"
#include "support/test_catalog.h"
#include "support/testing.h"
#include "support/vips_yardstick.h"

namespace grove {
namespace {

constexpr std::array kLargePhotos = {"camera/phone-8mp.jpg", "camera/phone-wide-9mp.jpg", "camera/phone-12mp.jpg"};
constexpr int kPhotos = 384;
// A multiple of three, like `kPhotos`: the yardsticks get 16 copies of each sample and the import
// 128, so both averages are over the same mix.
constexpr int kYardstickPhotos = 48;
// The report labels spell this out as "8 workers" and "an eighth", so they change with it.
constexpr int kWorkers = 8;
constexpr int kImports = 3;
/// The program's reduction inside the codec for these photos at 512 pixels: the largest that leaves its resize filter
/// half as much again to work on.
constexpr unsigned kImportShrink = 4;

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

/// The processor time for each of the first photos.
Milliseconds time_per_photo(const std::function<void(const Path&)>& work, const Path& folder) {
  return processor_time([&] {
           for (int number = 0; number < kYardstickPhotos; ++number) work(photo_path(folder, number));
         }) /
         kYardstickPhotos;
}

struct Import {
  Milliseconds wall;
  Milliseconds processor;
  double memory_mb = 0;
};

Import import_photos(const Path& photos) {
  TestApp app;
  AppSettings settings = app.state().settings.get();
  settings.max_worker_threads = kWorkers;
  app.state().settings.replace(settings);
  Import import;
  import.wall = wall_time([&] { import.processor = processor_time([&] { app.link_folder(photos); }); });
  import.memory_mb = peak_memory_mb();
  // Checked after the clocks have stopped. An import that made fewer thumbnails than photos ends
  // the benchmark instead of passing for a fast one.
  if (const ScanProgress end = app.wait_for_scan(); end.thumbnails_generated != kPhotos) fail("{}", end.message);
  return import;
}

/// Each import starts with an empty catalog; the yardsticks run between them, on the same files.
void measure_import() {
  const TemporaryFolder folder;
  const Path photos = folder / "photos";
  copy_photos(photos);
  const Path scratch = folder / "yardstick.jpg";
  const auto thumbnail = [&](const Path& photo) { save_vips_thumbnail(photo, scratch, kThumbnailEdge); };
  // Photo 48 is the first that the yardstick leaves out, so libvips has already run once before
  // anything is timed.
  thumbnail(photo_path(photos, kYardstickPhotos));

  // Both ratios below use `import_each`, so the imports of both end up here.
  std::vector<Import> imports;
  const auto import_each = [&] {
    imports.push_back(import_photos(photos));
    return imports.back().processor / kPhotos;
  };
  report_ratio(
      "import of a photo / libvips' thumbnail, processor time", kImports, import_each,
      [&] { return time_per_photo(thumbnail, photos); }, 0.85);
  report_ratio(
      "import of a photo / libjpeg-turbo decoding at its scale", kImports, import_each,
      [&] { return time_per_photo([](const Path& photo) { decode_jpeg(photo, kImportShrink); }, photos); }, 1.5);

  std::vector<double> spreads;
  // 1 means that the work was spread perfectly: 80 s of processor time on 8 workers should take 10
  // s, and a wall time of 11 s gives 1.1.
  for (const Import& import : imports) spreads.push_back(import.wall / (import.processor / kWorkers));
  std::ranges::sort(spreads);
  // The two times are the first import's but the ratio is the median of all, so it need not be
  // their quotient.
  report_comparison("wall time with 8 workers / an eighth of processor time",
                    {imports.front().wall, imports.front().processor / kWorkers, spreads[spreads.size() / 2]}, 1.25);
  report_limit("peak memory with 8 workers", std::ranges::max(imports, {}, &Import::memory_mb).memory_mb, 500, "MB");
}

void seed_unchanged_files(CatalogConnection& db, const Path& folder) {
  Transaction transaction(db);
  const RootId root = seed_root(db, folder);
  for (int number = 0; number < kUnchangedFiles; ++number) {
    // Numbers run on across the folders: file 399 is `Album 1/IMG_0399.jpg`, and the last folder
    // is `Album 499`.
    const std::string rel_path = photo_path(fmt::format("Album {}", number / kFilesPerFolder), number);
    set_modified_time(make_file(folder / rel_path), {.seconds = kFileTime});
    seed_asset(db, root, rel_path, {.file_size = 0});
  }
  // Every row gets the time that was set on its file, so that the rescan finds the two in
  // agreement.
  db.execute("UPDATE assets SET mtime_epoch = ?1, thumb_ready = 1", {kFileTime});
  transaction.commit();
}

void measure_rescan() {
  TestApp app;
  const Path photos = app.folder / "photos";
  seed_unchanged_files(*app.catalog().lock(), photos);

  const auto rescan = [&] {
    if (const ScanProgress end = app.rescan(); end.scanned_files != kUnchangedFiles) fail("{}", end.message);
  };
  // Printing size and time makes `find` look up each file's metadata, not just list names.
  const Command find{.program = "find", .arguments = {photos, "-printf", "%s %T@"}};
  report_ratio("rescan of 100,000 unchanged files / find", kRescans, Timed{rescan},
               Timed{[&] { ChildProcess(find, {}).wait(); }}, 3);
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
