#include <sys/mount.h>

#include "organise/capture_dates.h"
#include "organise/edited_copy.h"
#include "organise/sidecars.h"
#include "support/app/test_app.h"
#include "support/other_volume.h"
#include "support/own_mounts.h"
#include "support/swapping_process.h"
#include "support/test_media.h"
#include "xmp/sidecar_file.h"

// Crops beside their original, file times and sidecars are written into a root's folders, which another program or a
// mount may lead elsewhere after the scan.

namespace grove {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr const char* kOutside =
    "Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.";
constexpr const char* kReplaced = "Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.";

/// Each file below `folder` with its time and a digest of its bytes.
Names contents(const Path& folder) {
  Names files;
  for (const std::string& name : files_below(folder)) {
    const FileTime modified = file_status(folder / name).modified;
    const std::size_t bytes = std::hash<std::string>()(read_file(folder / name));
    files.push_back(fmt::format("{} {}.{} {:x}", name, modified.seconds, modified.nanoseconds, bytes));
  }
  return files;
}

/// Gives `copy` the files of `folder`, with their times.
void copy_folder(const Path& folder, const Path& copy) {
  fs::copy(folder, copy, fs::copy_options::recursive);
  for (const std::string& name : files_below(folder))
    set_modified_time(copy / name, file_status(folder / name).modified);
}

struct WritesBeside : TestApp {
  WritesBeside() {
    for (int i = 0; i < kPhotos; ++i) {
      make_photo(trip / fmt::format("c{}.jpg", i),
                 {.width = 2400, .height = 1800, .color = Rgb{static_cast<std::uint8_t>(40 * i), 0, 0}});
      // Half of them have a sidecar to merge into, the others get a new one.
      if (i % 2 == 0) write_sidecar_file(trip / fmt::format("c{}.jpg", i), {.rating = 1});
    }
    root = link_folder(photos, {.xmp_mode = "read_write"});
    for (int i = 0; i < kPhotos; ++i) ids.push_back(asset_at(root, fmt::format("trip/c{}.jpg", i)));
  }

  static constexpr int kPhotos = 4;
  const Path photos = folder / "photos";
  const Path trip = photos / "trip";
  RootId root;
  std::vector<AssetId> ids;

  SaveCropRequest crop_of(AssetId id) { return {.asset_id = id, .width = 0.5, .height = 1, .mode = "alongside"}; }
  SaveCropResult crop(AssetId id) {
    return from_json<SaveCropResult>(call("save_image_crop", json_object("req", crop_of(id))));
  }
  std::size_t date(AssetId id, Epoch time) {
    const BatchUpdateDateRequest request{
        .asset_ids = {id}, .mode = "set", .fixed_epoch = time, .update_file_mtime = true};
    return from_json<std::size_t>(call("batch_update_taken_at", json_object("request", request)));
  }
  std::optional<Path> write_sidecar(AssetId id, int rating) {
    catalog().lock()->execute("UPDATE assets SET rating = ?1 WHERE id = ?2", {rating, id});
    return write_asset_sidecar(catalog(), mounts, id);
  }
};

struct Swapping : testing::Test, WritesBeside {};

TEST_F(Swapping, NoCopyTimeOrSidecarIsWrittenOutsideTheRootWhileAFolderIsSwappedForALink) {
  constexpr int kEach = 40;
  constexpr std::uint64_t kSwaps = 100'000;
  // A copy that was never linked, as a backup would be, and a link to it that another program swaps with the folder.
  const Path elsewhere = folder / "elsewhere";
  copy_folder(trip, elsewhere);
  const Names outside = contents(elsewhere);
  fs::create_directory_symlink(elsewhere, photos / "link");

  SwappingProcess swapper(trip, photos / "link");
  std::uint64_t within = 0;
  for (int i = 0; i < kEach; ++i) {
    // The swaps keep ahead of the writes, so that the attack has as many as it asks, most of them within the writes.
    wait_until([&] { return swapper.swaps() >= kSwaps * i / (kEach - 1); });
    const AssetId id = ids[i % kPhotos];
    const std::uint64_t before = swapper.swaps();
    ignoring_failure([&] { crop(id); });
    date(id, 1'500'000'000 + i);
    ignoring_failure([&] { write_sidecar(id, 1 + i % 5); });
    within += swapper.swaps() - before;
  }
  const std::uint64_t swaps = swapper.stop();
  std::cout << swaps << " swaps, " << within << " of them within " << 3 * kEach << " writes\n";
  EXPECT_GE(swaps, kSwaps);

  ASSERT_TRUE(is_folder(trip) && !fs::is_symlink(trip));
  // No copy, time, sidecar or unfinished file outside.
  EXPECT_EQ(contents(elsewhere), outside);
  // Inside, every copy that the catalog has is where it says.
  const auto copies = catalog().lock()->query_values<std::string>("SELECT rel_path FROM assets WHERE is_crop = 1");
  for (const std::string& copy : copies) EXPECT_TRUE(is_file(photos / copy)) << copy;
  EXPECT_FALSE(copies.empty());
}

TEST_F(Swapping, ALinkInPlaceOfTheFolderIsRefused) {
  const Path elsewhere = folder / "elsewhere";
  copy_folder(trip, elsewhere);
  const Names outside = contents(elsewhere);
  fs::remove_all(trip);
  fs::create_directory_symlink(elsewhere, trip);

  EXPECT_EQ(refusal("save_image_crop", json_object("req", crop_of(ids[0]))), kOutside);
  EXPECT_EQ(date(ids[0], 1'500'000'000), 1);
  EXPECT_EQ(write_sidecar(ids[0], 4), std::nullopt);
  EXPECT_EQ(write_sidecar(ids[1], 4), std::nullopt);
  EXPECT_EQ(contents(elsewhere), outside);
}

TEST(MountedOver, NoCopyTimeOrSidecarGoesToAForeignFolderOverACataloguedOne) {
  in_own_mounts([] {
    WritesBeside app;
    const OtherVolume scanned;
    const OtherVolume foreign;
    // One disk mounted inside the root before the scan, which walked through it, and one mounted over a folder after,
    // holding a byte-identical photo and sidecar of the same names and times.
    const Path disk = app.photos / "disk";
    fs::create_directories(disk);
    ASSERT_EQ(::mount(scanned.path().c_str(), disk.c_str(), nullptr, MS_BIND, nullptr), 0);
    make_file(disk / "d.jpg", read_file(app.trip / "c1.jpg"));
    app.rescan();
    const AssetId d = app.asset_at(app.root, "disk/d.jpg");
    copy_folder(app.trip, foreign.path());
    const Names outside = contents(foreign.path());
    ASSERT_EQ(::mount(foreign.path().c_str(), app.trip.c_str(), nullptr, MS_BIND, nullptr), 0);

    for (const AssetId id : {app.ids[0], app.ids[1]}) {
      EXPECT_EQ(app.refusal("save_image_crop", json_object("req", app.crop_of(id))), kReplaced);
      EXPECT_EQ(app.date(id, 1'500'000'000), 1);
      EXPECT_EQ(app.write_sidecar(id, 4), std::nullopt);
    }
    EXPECT_EQ(contents(foreign.path()), outside);

    // The disk that the scan walked through is the root's own.
    EXPECT_EQ(app.crop(d).output_path, disk / "d_crop_1.jpg");
    EXPECT_EQ(app.date(d, 1'500'000'000), 1);
    EXPECT_EQ(file_status(disk / "d.jpg").modified.seconds, 1'500'000'000);
    EXPECT_EQ(app.write_sidecar(d, 4), disk / "d.jpg.xmp");
    EXPECT_THAT(files_below(scanned.path()), ElementsAre("d.jpg", "d.jpg.xmp", "d_crop_1.jpg"));
    ::umount2(app.trip.c_str(), MNT_DETACH);
    ::umount2(disk.c_str(), MNT_DETACH);
  });
}

}  // namespace
}  // namespace grove
