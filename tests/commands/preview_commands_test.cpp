/*
 * Checks the cache of large previews and thumbnails: making and reusing them, standing in for
 * offline files, measuring, pruning and rebuilding. Previews come from real photos in linked
 * folders, while the size tests use sparse files whose modification times decide which go first.
 * Pruning and rebuilding run on background threads, so a test joins them or waits for the scan
 * before it looks at the disk.
 */
#include "commands/app_state.h"
#include "db/cache_paths.h"
#include "indexing/thumbnail_rebuild.h"
#include "media/decode.h"
#include "support/app/test_app.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;

class PreviewCommands : public testing::Test, public TestApp {
 protected:
  Path preview_of(AssetId id) { return from_json<Path>(call("ensure_hd_preview", json_object("assetId", id))); }

  /// A file that takes no room on the disk.
  void make_sparse(const Path& path, std::uint64_t bytes, Epoch modified = 0) {
    // Growing an empty file with `resize_file` sets its length without writing data. The time is
    // set afterwards, because resizing would change it again.
    std::filesystem::resize_file(make_file(path), bytes);
    set_modified_time(path, {.seconds = modified});
  }

  /// Links a folder with one photo as a drive of its own, and takes that drive away.
  RootId link_unplugged_drive() {
    make_photo(base / "usb/a.jpg", {.color = kBlue});
    mounts.mount({.mount_path = base / "usb", .uuid = "usb"});
    // Linked while the drive is mounted, so the photo is indexed and gets its thumbnail before the
    // drive goes away.
    const RootId root = link_folder(base / "usb");
    mounts.unmount(base / "usb");
    return root;
  }

  const Path base = resolve_path(folder.path());
  const Path cache = state().paths.cache;
  const Path previews = cache / kPreviewsFolder;
};

TEST_F(PreviewCommands, APreviewIsMadeOnceAndAgainForAChangedFile) {
  make_photo(base / "photos/a.jpg", {.width = 2000, .height = 100});
  const AssetId id = asset_at(link_folder(base / "photos"), "a.jpg");
  const Path preview = preview_of(id);
  // The longer side is brought down to 1600: 2000 × 0.8 = 1600 and 100 × 0.8 = 80.
  EXPECT_EQ(decode_image(preview).image.size(), (PixelSize{1600, 80}));
  const FileIdentity first = file_status(preview).identity;
  // The same file identity means the second call reused the file and did not write a new one.
  EXPECT_EQ(file_status(preview_of(id)).identity, first);

  make_photo(base / "photos/a.jpg");
  rescan();
  // The new photo measures 64 by 48 and is not scaled up to the limit.
  EXPECT_EQ(decode_image(preview_of(id)).image.size(), (PixelSize{64, 48}));
}

TEST_F(PreviewCommands, OfflineTheThumbnailStandsIn) {
  const AssetId id = asset_at(link_unplugged_drive(), "a.jpg");
  call("sync_volumes_if_changed");
  ASSERT_EQ(preview_of(id), cache_file_path(cache, kThumbsFolder, id));

  // Offline, `preview_of` returns the thumbnail's path, so this deletes the last picture that
  // could stand in.
  remove_file(preview_of(id));
  EXPECT_EQ(refusal("ensure_hd_preview", json_object("assetId", id)),
            "Laufwerk ist offline und keine Vorschau im Cache.");
  EXPECT_EQ(refusal("ensure_hd_preview", json_object("assetId", 99)), "Datei nicht im Katalog gefunden");
}

TEST_F(PreviewCommands, TheAutomaticPruneGoesWellBelowTheLimitAndRunsOnceAMinute) {
  make_sparse(previews / "c", 10 * kMegabyte, 1);
  make_sparse(previews / "a", 18 * kMegabyte, 2);
  make_sparse(previews / "b", 100 * kMegabyte, 3);
  // A limit of 0 turns pruning off; it does not empty the folder.
  prune_hd_previews(cache, 0);
  EXPECT_EQ(files_below(previews).size(), 3);

  // This one byte brings the folder to 128 MB and a byte. The pass removes c and a, the two
  // oldest, and leaves 100 MB and a byte; stopping after c would have left 118 MB.
  make_sparse(previews / "d", 1, 4);
  HdPreviewPruner pruner;
  JobThreads jobs;
  EXPECT_TRUE(pruner.schedule(jobs, cache, 50, 1000));
  jobs.join();
  EXPECT_THAT(files_below(previews), ElementsAre("b", "d"));
  // The last run was at 1000. After 59 seconds another is turned down, and after 60 it is
  // accepted.
  EXPECT_FALSE(pruner.schedule(jobs, cache, 50, 1059));
  EXPECT_TRUE(pruner.schedule(jobs, cache, 50, 1060));
}

TEST_F(PreviewCommands, TheCacheIsMeasuredAndPrunedOnRequest) {
  for (const int age : {1, 2, 3}) make_sparse(previews / std::to_string(age), kMegabyte * 10 * age, age);
  // 1,205,863 bytes are just over 1.15 MB and round to 1.2. The total is rounded from the exact
  // sum, 60 + 2.30 = 62.3; adding the rounded parts would give 62.4.
  make_sparse(cache / kFacesFolder / "face", 1'205'863);
  make_sparse(state().paths.models / "model", 1'205'863);
  const auto stats = from_json<CacheStats>(call("get_cache_stats"));
  EXPECT_THAT((std::array{stats.thumbs_mb, stats.previews_mb, stats.faces_mb, stats.models_mb, stats.total_mb}),
              ElementsAre(0, 60, 1.2, 1.2, 62.3));

  // This is 2^44 MB, which is 2^64 bytes and would wrap to 0 in 64 bits. Nothing may be pruned for
  // it.
  EXPECT_EQ(from_json<double>(call("prune_preview_cache", R"({"maxMb": 17592186044416})")), 0);
  // The answer is the number of MB freed. Of 60 MB, removing file 1 leaves 50 and removing file 2
  // leaves 30, which fits into 35.
  EXPECT_EQ(from_json<double>(call("prune_preview_cache", R"({"maxMb": 35})")), 30);
  EXPECT_THAT(files_below(previews), ElementsAre("3"));
  EXPECT_EQ(from_json<double>(call("prune_preview_cache")), 30);
}

TEST_F(PreviewCommands, ARebuildMakesTheThumbnailsOfOnlineRootsAgain) {
  make_photo(base / "photos/a.jpg");
  const AssetId id = asset_at(link_folder(base / "photos"), "a.jpg");
  const Path thumbnail = make_file(cache_file_path(cache, kThumbsFolder, id), "damaged");
  link_unplugged_drive();

  EXPECT_EQ(from_json<int>(call("rebuild_thumbnails")), 1);

  EXPECT_EQ(wait_for_scan().thumbnails_generated, 1);
  EXPECT_TRUE(has_color(decode_image(thumbnail).image, 8, 8, kRed));
  // One file in total: the online photo has its thumbnail again, and the unplugged drive's photo
  // has none.
  EXPECT_EQ(files_below(cache / kThumbsFolder).size(), 1);
}

TEST_F(PreviewCommands, AScanThatWaitedForAFailedRebuildStillRuns) {
  link_folder(base / "one");
  link_folder(base / "two");
  const ScanContext context{catalog(), mounts, events, state().scan, data_folder(), {}};
  // Runs while the rebuild holds the scan state: a second rebuild is refused, but a scan may
  // queue. `fail` then ends the rebuild with an error, and the queued scan must still cover both
  // roots.
  const auto meanwhile = [&] {
    EXPECT_EQ(refusal("rebuild_thumbnails"), "Ein Scan läuft bereits – bitte kurz warten.");
    call("trigger_scan");
    fail("broken");
  };

  EXPECT_EQ(failure_of([&] { rebuild_thumbnails(context, state().jobs, meanwhile); }), "broken");
  EXPECT_EQ(wait_for_scan().roots_done, 2);
}

}  // namespace
}  // namespace grove
