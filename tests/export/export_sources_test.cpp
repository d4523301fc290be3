#include <sys/mount.h>

#include <iostream>

#include "base/text.h"
#include "export/test_export.h"
#include "support/other_volume.h"
#include "support/own_mounts.h"
#include "support/swapping_process.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "-----BEGIN OPENSSH PRIVATE KEY-----";

/// The bytes of every loose file below `out`, and of every entry of the archives there.
std::vector<std::string> exported_contents(const Path& out) {
  std::vector<std::string> contents;
  for (const std::string& name : files_below(out)) {
    if (!name.ends_with(".zip")) {
      contents.push_back(read_file(out / name));
      continue;
    }
    for (std::string& entry : zip_entries(out / name, "z.read(e).decode('latin-1')")) contents.push_back(entry);
  }
  return contents;
}

TEST(ExportSources, NothingIsReadWhereAnotherDiskTookTheRootsVolumesPlace) {
  TestExport test;
  test.choose(make_photo(test.photos / "a.jpg"));
  // The catalog has not yet heard that the volume went, and the same folder now lies on whatever is mounted there.
  test.mounts.unmount("/");
  EXPECT_EQ(failure_of([&] { test.start(); }), "Keine online verfügbaren Dateien zum Exportieren gefunden.");
  EXPECT_THAT(files_below(test.out), IsEmpty());
}

TEST(ExportSources, NeitherALinkNorAnotherFileThatTookAFilesPlaceIsExported) {
  TestExport test;
  const Path strangers_photo = make_photo(test.folder / "elsewhere/private.jpg", {.color = kRed});
  const Path strangers_video = make_video(test.folder / "elsewhere/private.mp4", {.width = 32, .height = 24});
  test.choose(make_photo(test.photos / "own.jpg", {.color = kBlue}));
  const Path photos[] = {test.choose(make_photo(test.photos / "a.jpg")),
                         test.choose(make_photo(test.photos / "b.jpg"))};
  const Path videos[] = {test.choose_video(make_video(test.photos / "c.mp4")),
                         test.choose_video(make_video(test.photos / "d.mp4"))};
  // After the scan, another program puts links to files outside in their places: a symbolic one and a hard one.
  for (const auto& [catalogued, stranger] : {std::pair(photos, strangers_photo), std::pair(videos, strangers_video)}) {
    remove_file(catalogued[0]);
    fs::create_symlink(stranger, catalogued[0]);
    remove_file(catalogued[1]);
    fs::create_hard_link(stranger, catalogued[1]);
  }

  // Unchanged copies, then encoded photos and converted videos; into a folder, then into an archive.
  for (const bool is_changed : {false, true}) {
    test.request.format = is_changed ? "jpg" : "original";
    test.request.strip_exif = is_changed;
    const std::string run = is_changed ? "changed" : "copied";
    test.request.as_zip = false;
    test.request.output_dir = test.out / run;
    EXPECT_EQ(test.run().message, "1 exportiert, 4 fehlgeschlagen.") << run;
    EXPECT_THAT(files_below(test.out / run), ElementsAre("own.jpg")) << run;
    test.into_archive(run + ".zip");
    EXPECT_EQ(test.run().message, fmt::format("1 in {}.zip exportiert, 4 fehlgeschlagen.", run));
    EXPECT_THAT(zip_entries(test.out / (run + ".zip")), ElementsAre("own.jpg")) << run;
  }
  EXPECT_EQ(read_file(test.out / "copied/own.jpg"), read_file(test.photos / "own.jpg"));
}

TEST(ExportSources, NothingOutsideTheRootIsExportedWhileAFolderIsSwappedForALink) {
  in_own_mounts([] {
    constexpr int kEach = 40;
    constexpr std::uint64_t kSwaps = 100'000;
    constexpr int kMostRounds = 1000;
    constexpr int kFiles = 8;
    TestExport test;
    // In memory, where the swapper need not wait for the journal that the export's syncs write out.
    create_folders(test.photos);
    ASSERT_EQ(::mount("tmpfs", test.photos.c_str(), "tmpfs", 0, nullptr), 0);
    const Path trip = test.photos / "trip";
    const Path elsewhere = test.photos / "elsewhere";
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = fmt::format("c{}.jpg", i);
      test.choose(make_file(trip / name, fmt::format("photo {}", i)));
      // A stranger's files of the same names, never catalogued, behind a link that another program swaps with the
      // folder.
      make_file(elsewhere / name, kKey);
    }
    fs::create_directory_symlink(elsewhere, test.photos / "link");

    SwappingProcess swapper(trip, test.photos / "link");
    std::uint64_t exported = 0;
    int rounds = 0;
    // At least so many of each, and on until the swapper has had its chance.
    for (int i = 0; i < kMostRounds && (i < kEach || swapper.swaps() < kSwaps); ++i, ++rounds) {
      for (const bool as_archive : {false, true}) {
        test.request.as_zip = as_archive;
        test.request.output_dir = test.out / fmt::format("{}{}", i, as_archive ? ".zip" : "");
        // Where the swapper has the link in the folder's place as the export starts, nothing may be found.
        exported += ignoring_failure([&] { return test.run().exported_ok; }).value_or(0);
      }
    }
    const std::uint64_t swaps = swapper.stop();
    std::cout << swaps << " swaps during " << 2 * rounds << " exports" << std::endl;
    EXPECT_GE(swaps, kSwaps);

    ASSERT_TRUE(is_folder(trip) && !fs::is_symlink(trip));
    EXPECT_GT(exported, 0);
    for (const std::string& content : exported_contents(test.out)) EXPECT_THAT(content, StartsWith("photo "));
    ::umount2(test.photos.c_str(), MNT_DETACH);
  });
}

TEST(ExportSources, AForeignDiskMountedOverAFolderIsNotExported) {
  in_own_mounts([] {
    TestExport test;
    const OtherVolume scanned;
    const OtherVolume foreign;
    // One disk mounted inside the root before the scan, which walked through it, and one mounted over a folder after.
    create_folders(test.photos / "disk");
    ASSERT_EQ(::mount(scanned.path().c_str(), (test.photos / "disk").c_str(), nullptr, MS_BIND, nullptr), 0);
    test.choose(make_file(test.photos / "disk/d.jpg", "photo d"));
    test.choose(make_file(test.photos / "trip/c.jpg", "photo c"));
    make_file(foreign.path() / "c.jpg", kKey);
    ASSERT_EQ(::mount(foreign.path().c_str(), (test.photos / "trip").c_str(), nullptr, MS_BIND, nullptr), 0);

    EXPECT_EQ(test.run().message, "1 exportiert, 1 fehlgeschlagen.");
    test.into_archive();
    EXPECT_EQ(test.run().message, "1 in Export.zip exportiert, 1 fehlgeschlagen.");
    EXPECT_THAT(exported_contents(test.out), ElementsAre("photo d", "photo d"));
    ::umount2((test.photos / "trip").c_str(), MNT_DETACH);
    ::umount2((test.photos / "disk").c_str(), MNT_DETACH);
  });
}

}  // namespace
}  // namespace grove
