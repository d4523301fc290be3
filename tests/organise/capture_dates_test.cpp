/*
 * Changes capture times through batch_update_taken_at and compares the catalog row with the
 * modification time of the file on disk. Most tests place an old file under a seeded asset, send a
 * request and then read both sides. The catalog takes the new capture time even where the file
 * must be left alone, so the two are checked apart. A database error, by contrast, must leave the
 * capture times as they were.
 */
#include "organise/capture_dates.h"

#include <limits>

#include "support/small_library.h"
#include "support/test_mounts.h"

namespace grove {
namespace {

constexpr Epoch kOldFileTime = 5'000;
constexpr Epoch kNewTime = 1'000'000'000;

struct CaptureDates : SmallLibrary {
  TestMounts mounts;

  std::size_t update(const BatchUpdateDateRequest& request) { return batch_update_taken_at(db, mounts, request); }

  std::size_t set_with_files(AssetIds assets, Epoch time = kNewTime) {
    return update({.asset_ids = std::move(assets), .mode = "set", .fixed_epoch = time, .update_file_mtime = true});
  }

  Path old_file(const std::string& rel_path) {
    const Path file = make_file(folder / rel_path, "pixels");
    set_modified_time(file, {.seconds = kOldFileTime});
    return file;
  }

  static Epoch time_of(const Path& file) { return file_status(file).modified.seconds; }
};

TEST_F(CaptureDates, TimesShiftFromTheStoredOneOnceAndNeverWrap) {
  const Path file = old_file("photos/1.jpg");
  // The mode is case-sensitive: "Set" is not "set", so the request shifts and fixed_epoch has no
  // effect. The repeated id counts once and is shifted once, 1600000000 + 3600, while the unknown
  // id still counts, which makes 2.
  EXPECT_EQ(update({.asset_ids = {one, kUnknown, one}, .mode = "Set", .offset_seconds = 3600, .fixed_epoch = 1}), 2);
  EXPECT_EQ(stored(one, "taken_at_epoch || ' ' || date_source"), "1600003600 manual");
  EXPECT_EQ(time_of(file), kOldFileTime);

  // Without a fixed_epoch there is no time to set: the offset is not applied, yet the date becomes
  // manual.
  update({.asset_ids = {two}, .mode = "set", .offset_seconds = 3600});
  EXPECT_EQ(stored(two, "taken_at_epoch || ' ' || date_source"), "1600000000 manual");

  // The sum would pass the largest 64-bit value, so it stops there instead of wrapping to a
  // negative time.
  update({.asset_ids = {three}, .mode = "shift", .offset_seconds = std::numeric_limits<Epoch>::max()});
  EXPECT_EQ(stored(three, "taken_at_epoch"), "9223372036854775807");
}

TEST_F(CaptureDates, TheFileAndTheCatalogAgreeOnTheNewModificationTime) {
  const Path file = old_file("photos/1.jpg");

  EXPECT_EQ(set_with_files({one, two}), 2);

  EXPECT_EQ(time_of(file), kNewTime);
  EXPECT_EQ(read_file(file), "pixels");
  EXPECT_EQ(stored(one, "mtime_epoch || ' ' || taken_ym"), "1000000000 200109");
  // No file was made for this asset, so its mtime_epoch stays 0 although its capture time changes.
  EXPECT_EQ(stored(two, "mtime_epoch || ' ' || taken_ym"), "0 200109");

  // A scan of an old print; the catalog keeps such a file time as the scan reads it.
  constexpr Epoch kIn1965 = -143'472'600;
  EXPECT_EQ(set_with_files({one}, kIn1965), 1);
  EXPECT_EQ(time_of(file), kIn1965);
  // The file takes the negative time, while the catalog holds 0 for it.
  EXPECT_EQ(stored(one, "mtime_epoch || ' ' || taken_ym"), "0 196506");
}

TEST_F(CaptureDates, TheFileTimeIsTheInstantAtWhichThisMachinesClockShowedTheCaptureTime) {
  const ScopedTimeZone berlin("Europe/Berlin");
  const Path file = old_file("photos/1.jpg");

  // 2001-09-09 01:46:40 by the clock in Berlin, in summer time.
  EXPECT_EQ(set_with_files({one}), 1);

  // The capture time is a clock reading stored as if it were UTC. Berlin is two hours ahead in
  // summer, so the true instant is 1'000'000'000 - 7'200.
  EXPECT_EQ(time_of(file), kNewTime - 2 * 3600);
  EXPECT_EQ(stored(one, "taken_at_epoch || ' ' || mtime_epoch"), fmt::format("{} {}", kNewTime, kNewTime - 2 * 3600));
}

TEST_F(CaptureDates, AFileThatIsNotOursToTouchKeepsItsTime) {
  const auto expect_untouched = [&](AssetId id, const Path& file, Epoch time = kNewTime) {
    set_with_files({id}, time);
    EXPECT_EQ(time_of(file), kOldFileTime) << file;
    EXPECT_EQ(stored(id, "taken_at_epoch || ' ' || mtime_epoch"), fmt::format("{} 0", time)) << file;
  };
  // These three capture times reach the catalog but not the file. old_file runs anew for each, so
  // every check starts from kOldFileTime.
  expect_untouched(one, old_file("photos/1.jpg"), 0);
  expect_untouched(one, old_file("photos/1.jpg"), 910'692'730'086);
  expect_untouched(one, old_file("photos/1.jpg"), -11'644'473'601);

  const Path protected_file = old_file("photos/2.jpg");
  // Linux lets an owner set the times of a file that is not writable, so the missing write
  // permission has to be checked for; the system call would not fail.
  std::filesystem::permissions(protected_file, std::filesystem::perms::owner_read);
  expect_untouched(two, protected_file);

  const RootId locked = seed_root(db, folder / "photos/locked", {.read_only = true});
  expect_untouched(seed_asset(db, locked, "4.jpg"), old_file("photos/locked/4.jpg"));
  // The same file reached through the writable root around the locked one must be spared too, so
  // looking at the asset's own root is not enough.
  expect_untouched(seed_asset(db, root, "locked/4.jpg"), old_file("photos/locked/4.jpg"));

  // Another program has put a link in the file's place.
  const Path outside = old_file("elsewhere/3.jpg");
  std::filesystem::create_symlink(outside, folder / "photos/3.jpg");
  expect_untouched(three, outside);
  // With the link gone, the path can hold a plain file again, and the foreign mount is the only
  // reason left to spare it.
  remove_file(folder / "photos/3.jpg");

  // Another disk has taken the volume's place, and the catalog has not noticed yet.
  mounts.mount({.mount_path = folder / "photos", .uuid = "other"});
  expect_untouched(three, old_file("photos/3.jpg"));
}

TEST_F(CaptureDates, AFailureKeepsAllCaptureTimes) {
  // Only the update of the second asset fails, yet the first must keep its time too: the batch
  // stands or falls as one.
  break_on(fmt::format("UPDATE ON assets WHEN NEW.id = {}", two));

  EXPECT_EQ(failure_of([&] { set_with_files({one, two}); }), "kaputt");
  EXPECT_EQ(stored(one, "taken_at_epoch"), "1600000000");
}

}  // namespace
}  // namespace grove
