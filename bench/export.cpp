// Exports of unchanged files against copying the same bytes plainly, made to wait for the disk as the export does.

#include <random>

#include "export/export_start.h"
#include "media/decode.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "support/measure.h"
#include "support/recorded_events.h"
#include "support/test_catalog.h"
#include "support/test_mounts.h"
#include "support/testing.h"

namespace grove {
namespace {

constexpr int kRuns = 5;
constexpr int kNamesakeRuns = 3;
constexpr int kPhotos = 100;
constexpr std::size_t kPhotoSize = 3 << 20;
constexpr std::uintmax_t kFilmSize = 512 << 20;
constexpr std::size_t kNamesakes = 10'000;

// Members are initialised in this order: `root` needs `photos`, which needs the base's `folder`.
struct Library : TestCatalog {
  const TestMounts mounts;
  const Path data_folder = folder / "data";
  const Path photos = folder / "photos";
  const Path out = folder / "out";
  const RootId root = seed_root(db, photos);

  AssetId add(const std::string& name, std::string_view bytes) {
    make_file(photos / name, bytes);
    return seed_asset(db, root, name);
  }

  void run_export(const std::vector<AssetId>& ids, bool as_zip) {
    ExportState state;
    RecordedEvents events;
    JobThreads jobs;
    start_export({state, catalog, mounts, events, jobs, data_folder},
                 {.asset_ids = ids, .format = "original", .output_dir = out, .as_zip = as_zip});
    // The export runs on job threads, so its count is final, and its time complete, only after the
    // join.
    jobs.join();
    if (state.progress.lock()->exported_ok != ids.size()) fail("The export is incomplete");
  }

  void empty_output() const {
    std::filesystem::remove_all(out);
    create_folders(out);
    // Flushes the deletions now, so that the timed run that follows does not pay for them.
    shell("sync -f .");
  }

  void shell(const std::string& script) const {
    // The argument after the script becomes `$0`, so the folder's path needs no quoting inside the
    // script.
    const Command command{"sh", {"-c", "cd \"$0\" && " + script, folder.path()}};
    if (run_process(command, kNoTimeLimit).exit_code != 0) fail("Failed: {}", script);
  }

  /// A run into an empty output folder.
  Timed afresh(const std::function<void()>& work) const {
    return {work, [&] { empty_output(); }};
  }
};

void measure_memory(Library& library) {
  const std::vector ids{library.add("film.mp4", ""), library.add("note.bmp", "")};
  // Grown on disk instead of written from a string, as 512 MiB in memory would raise the peak
  // before the export begins.
  std::filesystem::resize_file(library.photos / "film.mp4", kFilmSize);
  const double before = peak_memory_mb();
  for (const bool as_zip : {false, true}) library.afresh([&] { library.run_export(ids, as_zip); })();
  report_limit("memory gained by exporting 512 MiB", peak_memory_mb() - before, 8, "MB");
}

void measure_photos(Library& library) {
  // The generator keeps its default seed, so the bytes are the same each time. Noise hardly
  // compresses, so the archive must write about as much as `cat` does.
  std::string noise(kPhotoSize, ' ');
  std::ranges::generate(noise, std::minstd_rand());
  std::vector<AssetId> ids(kPhotos);
  for (int i = 0; i < kPhotos; ++i) ids[i] = library.add(fmt::format("{}.jpg", i), noise);

  // `as_zip` is copied, since the work runs after this call has returned.
  const auto into = [&](bool as_zip) { return library.afresh([&, as_zip] { library.run_export(ids, as_zip); }); };
  report_ratio("100 photos into a folder / cp and sync", kRuns, into(false),
               library.afresh([&] { library.shell("cp photos/*.jpg out && sync -f out"); }), 1.3);
  report_ratio("100 photos into an archive / cat into one file and sync", kRuns, into(true),
               library.afresh([&] { library.shell("cat photos/*.jpg > out/a.zip && sync -f out"); }), 1.3);
}

void measure_namesakes(Library& library) {
  const AssetId id = library.add("same.png", "");
  for (const bool as_zip : {false, true}) {
    // Repeats one asset, an empty file, so that the time goes into clashing names rather than
    // copying bytes.
    const auto exporting = [&](std::size_t count) {
      return library.afresh([&, count] { library.run_export(std::vector(count, id), as_zip); });
    };
    const Timed tenth = exporting(kNamesakes / 10);
    // Ten small exports against one large: linear cost gives a ratio near 1, while quadratic cost
    // gives 10,000² / (10 × 1,000²) = 10, far over the bound of 2.
    report_ratio(
        fmt::format("10,000 files of one name into {} / 10 × 1,000", as_zip ? "an archive" : "a folder"), kNamesakeRuns,
        exporting(kNamesakes), [&] { return 10 * tenth(); }, 2);
  }
}

}  // namespace
}  // namespace grove

int main() {
  grove::prepare_process();
  grove::prepare_image_libraries();
  grove::Library library;
  // First, because a peak never falls: the later exports could raise it and hide what this one
  // gains.
  grove::measure_memory(library);
  grove::measure_photos(library);
  grove::measure_namesakes(library);
}
