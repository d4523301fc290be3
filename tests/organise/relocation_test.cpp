/*
 * Moves files and their assets, both undisturbed and after an interruption, and checks that disk
 * and catalog end up agreeing. MoveFile copies between two file systems, RelocateAsset adds the
 * catalog row and companions within one folder, and the InterruptedMove tests write a JournalEntry
 * by hand, lay out the files a killed process could have left, and call finish_interrupted_moves.
 * The rule behind them is that no file with content of its own is lost or replaced, and that the
 * asset's path changes only when its file has really arrived.
 */
#include "organise/relocation.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <future>

#include "base/scope_exit.h"
#include "db/asset_flags.h"
#include "organise/companions.h"
#include "organise/move_journal.h"
#include "platform/descriptor.h"
#include "support/other_volume.h"
#include "support/test_catalog.h"
#include "support/test_mounts.h"
#include "support/testing.h"
#include "volumes/root_linking.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

struct MoveFile : testing::Test {
  void SetUp() override {
    // Within one file system a rename would do, and the copying these tests are about would not
    // take place.
    if (!drive.differs_from(folder.path())) GTEST_SKIP() << "There is no second file system";
  }

  TemporaryFolder folder;
  OtherVolume drive;
  const Path source = make_file(folder / "a.jpg", "photo");
  const Path target = drive.path() / "a.jpg";
  const OpenFolder from = OpenFolder::open(folder.path());
  const OpenFolder to = OpenFolder::open(drive.path());
};

/// Permissions do not bind root, and only root may make a folder immutable.
void set_frozen(const Path& folder, bool frozen) {
  // Errors are dropped because freezing may be impossible here; the caller finds out by trying to
  // create a file.
  std::error_code ignored;
  fs::permissions(folder, fs::perms(frozen ? 0500 : 0700), ignored);
  const Descriptor handle = Descriptor::open(folder, O_RDONLY);
  // The flags are read first and only the immutable bit is changed, so the folder's other
  // attributes survive both freezing and thawing.
  int flags = 0;
  ::ioctl(handle.number(), FS_IOC_GETFLAGS, &flags);
  flags = frozen ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ::ioctl(handle.number(), FS_IOC_SETFLAGS, &flags);
}

TEST_F(MoveFile, ASourceThatCannotBeRemovedLeavesNoCopy) {
  set_frozen(folder.path(), true);
  // This runs on a skip or a failed check as well. A folder left frozen could not be emptied when
  // the fixture removes it.
  const ScopeExit thaw([&] { set_frozen(folder.path(), false); });
  // The probe can be created only if neither the permissions nor the flag took hold, and then the
  // removal below would not fail either.
  if (ignoring_failure([&] { Descriptor::open(folder / "probe", O_CREAT); })) GTEST_SKIP() << "Cannot freeze a folder";

  EXPECT_THAT(failure_of([&] { move_file(from, "a.jpg", to, "a.jpg"); }),
              StartsWith("Quelldatei konnte nach dem Kopieren nicht entfernt werden: "));
  EXPECT_EQ(read_file(source), "photo");
  // The copy had succeeded by the time the removal failed, so it has to be taken back; otherwise
  // the photo would exist twice.
  EXPECT_THAT(files_below(drive.path()), IsEmpty());
}

TEST_F(MoveFile, ASourceThatHasVanishedOrIsStillGrowingLeavesNothing) {
  // A file in /proc holds more than its size says.
  for (const Path& gone : {folder / "gone.jpg", Path("/proc/version")}) {
    const auto move = [&] { move_file(OpenFolder::open(gone.parent_path()), gone.filename(), to, "a.jpg"); };
    EXPECT_THAT(failure_of(move), StartsWith("Kopieren beim Verschieben fehlgeschlagen: "));
    EXPECT_THAT(files_below(drive.path()), IsEmpty());
  }
}

TEST_F(MoveFile, WhoeverTakesTheNameDuringTheCopyKeepsIt) {
  // 32 MiB of zeros keep the copy busy long enough for the main thread to step in before it ends.
  constexpr std::uint64_t kSize = 32 << 20;
  fs::resize_file(source, kSize);
  auto moved = std::async(std::launch::async, [&] { return move_file(from, "a.jpg", to, "a.jpg"); });
  // The first entry on the drive shows that the copy has begun. The second condition ends the loop
  // if the move finishes or fails first, which would otherwise leave it spinning.
  while (fs::is_empty(drive.path()) && moved.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
  }
  // Nearly always in time; either way, only one of the two may win.
  const bool taken = ignoring_failure([&] { Descriptor::open(target, O_WRONLY | O_CREAT | O_EXCL).write_all("x"); });

  // O_EXCL lets the name be created only while it is free, so taken tells who won. If it was this
  // thread, move_file must return false, leave the one-byte file alone, remove its own copy and
  // keep the source at full size.
  EXPECT_EQ(moved.get(), !taken);
  EXPECT_THAT(files_below(drive.path()), ElementsAre("a.jpg"));
  EXPECT_EQ(file_status(target).size, taken ? 1 : kSize);
  EXPECT_EQ(file_status(taken ? source : target).size, kSize);
}

// The members are initialised in the order written, and later ones use earlier ones: the photo is
// put into the folder before it is opened, and the relocation needs root, id and open.
struct RelocateAsset : testing::Test, TestCatalog {
  const Path photos = folder / "photos";
  const RootId root = seed_root(db, photos);
  const AssetId id = seed_asset(db, root, "a.jpg");
  const Path source = make_file(photos / "a.jpg", "photo");
  const OpenFolder open = OpenFolder::open(photos);
  const Relocation relocation{id, open, "a.jpg", open, "b.jpg", place_in_root(root, "b.jpg"), true};

  std::vector<AssetId> assets_at(std::string_view rel_path) {
    return db.query_values<AssetId>("SELECT id FROM assets WHERE rel_path = ?1", {rel_path});
  }
};

TEST_F(RelocateAsset, AnAssetThatAWatcherMadeOfTheArrivingFileGivesWay) {
  EXPECT_TRUE(relocate_asset(catalog, relocation,
                             [&](const OpenFolder& from, const Path& name, const OpenFolder& to, const Path& new_name) {
                               // The row is added after the relocation has begun but before the
                               // file is moved, so at first it holds the path that the moved asset
                               // needs.
                               seed_asset(db, root, "b.jpg");
                               return move_file(from, name, to, new_name);
                             }));
  EXPECT_THAT(assets_at("b.jpg"), ElementsAre(id));
}

TEST_F(RelocateAsset, AnOlderAssetKeepsItsPlaceAndTheWayBackReplacesNothing) {
  // Only a row is made for b.jpg, not a file. The move on disk therefore succeeds, and the
  // conflict shows up when the catalog is updated.
  const AssetId older = seed_asset(db, root, "b.jpg");
  make_file(photos / "a.xmp");
  const auto move_and_take_old_name = [&](const OpenFolder& from, const Path& name, const OpenFolder& to,
                                          const Path& new_name) {
    const bool moved = move_file(from, name, to, new_name);
    // Once the photo has left, another file takes its old name. The check keeps later calls, for
    // the companion or the way back, from writing it again.
    if (!path_exists(relocation.from_path())) make_file(relocation.from_path(), "newcomer");
    return moved;
  };
  EXPECT_THAT(failure_of([&] { std::ignore = relocate_asset(catalog, relocation, move_and_take_old_name); }),
              StartsWith("Pfad-Update in DB fehlgeschlagen: UNIQUE"));
  EXPECT_THAT(assets_at("b.jpg"), ElementsAre(older));
  // The way back is blocked by the newcomer, so the photo stays at b.jpg, and its companion stays
  // with it as b.xmp instead of returning alone.
  EXPECT_THAT(files_below(photos), ElementsAre("a.jpg", "b.jpg", "b.xmp"));
  EXPECT_EQ(read_file(photos / "a.jpg"), "newcomer");
  EXPECT_EQ(read_file(photos / "b.jpg"), "photo");
}

TEST(InterruptedMove, GivesTheAssetItsNewPlaceOnceTheSourceIsGone) {
  // Each pair gives the files found and the path expected afterwards. The asset follows only when
  // b.jpg is there and a.jpg is not; with both or neither, nothing proves that the move was
  // completed.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"a.jpg"}, "a.jpg"}, {{"a.jpg", "b.jpg"}, "a.jpg"}, {{"b.jpg"}, "b.jpg"}, {{}, "a.jpg"}};
  for (const auto& [files, expected_path] : cases) {
    TestCatalog test;
    const RootId root = seed_root(test.db, test.folder.path());
    const AssetId asset = seed_asset(test.db, root, "a.jpg");
    const OpenFolder open = OpenFolder::open(test.folder.path());
    // Writing the entry without moving anything gives the state of a process killed during the
    // move. The files are added afterwards to suit each case.
    const JournalEntry left_behind(test.catalog, {asset, open, "a.jpg", open, "b.jpg", place_in_root(root, "b.jpg")},
                                   asset);
    // Each its own: a whole copy beside its source would finish the move.
    for (const std::string& file : files) make_file(test.folder / file, file);

    finish_interrupted_moves(test.catalog, TestMounts());
    EXPECT_EQ(test.db.query_value<std::string>("SELECT rel_path FROM assets"), expected_path);
  }
}

TEST(InterruptedMove, AnAssetThatWasMadeOfTheArrivedFileGivesWayButAnOlderOneDoesNot) {
  for (const bool made_during_the_move : {true, false}) {
    TestCatalog test;
    const RootId root = seed_root(test.db, test.folder.path());
    // The order of seeding makes the difference: the older asset exists before the journal entry
    // is written, the newcomer only after it.
    const AssetId older = made_during_the_move ? AssetId() : seed_asset(test.db, root, "b.jpg");
    const AssetId moved = seed_asset(test.db, root, "a.jpg");
    const OpenFolder open = OpenFolder::open(test.folder.path());
    const JournalEntry left_behind(test.catalog, {moved, open, "a.jpg", open, "b.jpg", place_in_root(root, "b.jpg")},
                                   moved);
    const AssetId newcomer = made_during_the_move ? seed_asset(test.db, root, "b.jpg") : older;
    make_file(test.folder / "b.jpg");

    finish_interrupted_moves(test.catalog, TestMounts());
    const auto at = [&](const char* path) {
      return test.db.query_values<AssetId>("SELECT id FROM assets WHERE rel_path = ?1", {path});
    };
    // With a newcomer, the moved asset takes b.jpg and the newcomer's row is gone. With an older
    // asset, both rows stay where they were, although the file at a.jpg is missing.
    EXPECT_THAT(at("b.jpg"), ElementsAre(made_during_the_move ? moved : newcomer));
    EXPECT_EQ(at("a.jpg"), made_during_the_move ? std::vector<AssetId>() : std::vector{moved});
  }
}

TEST(InterruptedMove, WaitsUntilBothVolumesAreMountedAgain) {
  for (const bool source_away : {true, false}) {
    TestCatalog test;
    TestMounts mounts;
    const Path base = resolve_path(test.folder.path());
    const Path card = base / "card";
    std::vector<Root> roots;
    for (const char* volume : {"disk", "card"}) {
      mounts.mount({.mount_path = base / volume, .uuid = volume});
      create_folders(base / volume / "photos");
      roots.push_back(add_root_folder(test.catalog, mounts, {.path = base / volume / "photos", .read_only = false}));
    }
    // The card is the volume that gets pulled, so the first round lacks the source and the second
    // the target.
    const Root& from = roots[source_away ? 1 : 0];
    const Root& to = roots[source_away ? 0 : 1];
    const AssetId asset = seed_asset(test.db, from.id, "a.jpg");
    // The rating marks this row, so the later query finds the asset itself and not another one
    // made for the same file.
    update_asset_rating(test.db, asset, 4);
    // The copy across volumes had taken its name; the source was to go next.
    const OpenFolder from_folder = OpenFolder::open(from.abs_path);
    const OpenFolder to_folder = OpenFolder::open(to.abs_path);
    const Relocation relocation{asset, from_folder, "a.jpg", to_folder, "a.jpg", place_in_root(to.id, "a.jpg")};
    const std::vector<FileStep> companions{{"a.xmp", "a.xmp"}};
    const JournalEntry left_behind(test.catalog, relocation, asset, companions);
    make_file(relocation.from_path(), "photo");
    make_file(relocation.to_path(), "photo");
    // The companion has not been copied yet, so finishing the move has to bring it over as well as
    // remove the source photo.
    make_file(from.abs_path / "a.xmp", "side");
    const auto state = [&] {
      return std::tuple(test.db.query_value<RootId>("SELECT root_id FROM assets WHERE rating = 4"),
                        test.db.query_value<int>("SELECT COUNT(*) FROM assets"),
                        test.db.query_value<int>("SELECT COUNT(*) FROM app_meta WHERE key GLOB 'moving:*'"));
    };

    // Unplugged: the table lacks the card, and its mount point is an empty folder.
    mounts.unmount(card);
    fs::rename(card, base / "pulled");
    create_folders(card);
    // This listing includes the pulled card's files under their temporary name, so a change on
    // either side would show.
    const std::vector<std::string> left = files_below(base);
    finish_interrupted_moves(test.catalog, mounts);
    // An empty mount point looks like a folder whose file has been moved away. With the source
    // missing and the copy present, the move would seem complete, so the mounts must be consulted
    // first and the entry kept for later.
    EXPECT_EQ(state(), std::tuple(from.id, 1, 1)) << source_away;
    EXPECT_EQ(files_below(base), left);

    // The removal works only on an empty folder, so it would also fail if something had been
    // written to the bare mount point.
    fs::remove(card);
    fs::rename(base / "pulled", card);
    mounts.mount({.mount_path = card, .uuid = "card"});
    finish_interrupted_moves(test.catalog, mounts);
    // With both volumes back, the same entry is carried out and then deleted: the asset belongs to
    // the new root, there is still one row, and no journal key is left.
    EXPECT_EQ(state(), std::tuple(to.id, 1, 0)) << source_away;
    EXPECT_THAT(files_below(from.abs_path), IsEmpty());
    EXPECT_THAT(files_below(to.abs_path), ElementsAre("a.jpg", "a.xmp"));
  }
}

TEST(InterruptedMove, EndsWithTheFileAndItsCompanionsInOnePlace) {
  using Files = std::map<std::string, std::string>;
  struct Case {
    std::string to;
    Files before;
    Files after;
  };
  // The number in the name belongs to a process that has ended, so nobody is left to complete this
  // copy and it can be cleared away.
  const std::string cut_off = fmt::format("b.jpg.tmp.{}.0", run_in_a_process_that_dies());
  // Each case gives the new name, the files found and the files expected. Equal content under both
  // names means that the source can go; different content means that nothing may be touched. The
  // companions end up wherever the photo is, forwards or back. The detour name a.~.jpg counts only
  // for a change of case, where both names may mean the same file on some volumes.
  const Case cases[] = {
      // The copy across volumes had taken its name; the source was to go next.
      {"b.jpg", {{"a.jpg", "photo"}, {"b.jpg", "photo"}, {"a.xmp", "side"}}, {{"b.jpg", "photo"}, {"b.xmp", "side"}}},
      // Another program's file, which no move would replace.
      {"b.jpg",
       {{"a.jpg", "photo"}, {"b.jpg", "other"}, {"a.xmp", "side"}},
       {{"a.jpg", "photo"}, {"b.jpg", "other"}, {"a.xmp", "side"}}},
      // Killed before the companions had followed, or while they were going back.
      {"b.jpg",
       {{"b.jpg", "photo"}, {"a.xmp", "side"}, {"a.jpg.xmp", "name"}},
       {{"b.jpg", "photo"}, {"b.xmp", "side"}, {"b.jpg.xmp", "name"}}},
      {"b.jpg",
       {{"a.jpg", "photo"}, {"b.xmp", "side"}, {"a.jpg.xmp", "name"}},
       {{"a.jpg", "photo"}, {"a.xmp", "side"}, {"a.jpg.xmp", "name"}}},
      {"b.jpg", {{"b.jpg", "photo"}, {"a.xmp", "side"}, {"b.xmp", "side"}}, {{"b.jpg", "photo"}, {"b.xmp", "side"}}},
      // A change of case that stopped on its detour.
      {"A.jpg", {{"a.~.jpg", "photo"}, {"a.xmp", "side"}}, {{"A.jpg", "photo"}, {"A.xmp", "side"}}},
      {"A.jpg", {{"A.jpg", "photo"}, {"a.~.xmp", "side"}}, {{"A.jpg", "photo"}, {"A.xmp", "side"}}},
      // A copy that was cut off.
      {"b.jpg", {{"a.jpg", "photo"}, {cut_off, "ph"}}, {{"a.jpg", "photo"}}},
      // The drive is away; the third name is the user's own, since this move changes more than case.
      {"b.jpg", {{"a.~.jpg", "mine"}}, {{"a.~.jpg", "mine"}}},
  };
  for (const auto& [to, before, after] : cases) {
    TestCatalog test;
    const Path photos = test.folder / "photos";
    const RootId root = seed_root(test.db, photos);
    const AssetId asset = seed_asset(test.db, root, "a.jpg");
    create_folders(photos);
    const OpenFolder open = OpenFolder::open(photos);
    const Relocation relocation{asset, open, "a.jpg", open, to, place_in_root(root, to)};
    std::vector<FileStep> companions;
    // Both companions are journaled in every case, even where no such file exists, so a missing
    // one must not be an obstacle. For b.jpg they become b.xmp and b.jpg.xmp.
    for (const char* name : {"a.xmp", "a.jpg.xmp"})
      companions.push_back({name, companion_after_move(name, relocation.from, relocation.to)});
    const JournalEntry left_behind(test.catalog, relocation, asset, companions);
    for (const auto& [name, content] : before) make_file(photos / name, content);

    finish_interrupted_moves(test.catalog, TestMounts());
    Files found;
    for (const std::string& name : files_below(photos)) found[name] = read_file(photos / name);
    EXPECT_EQ(found, after) << to << " from " << testing::PrintToString(before);
    // The old path holds if a.jpg is still there or the new name is not. The foreign b.jpg is an
    // example of the first, the missing drive of the second; otherwise the asset has moved.
    EXPECT_EQ(test.db.query_value<std::string>("SELECT rel_path FROM assets"),
              after.contains("a.jpg") || !after.contains(to) ? "a.jpg" : to);
  }
}

TEST(InterruptedMove, DestroysNothingBehindALinkNorAFileThatIsNotTheCataloguedOne) {
  // Both rounds begin with equal photos at the old and new place, which alone would allow the
  // source to be removed. Each then adds one reason against it.
  for (const bool linked : {true, false}) {
    TestCatalog test;
    const Path photos = test.folder / "photos";
    const Path elsewhere = test.folder / "elsewhere";
    const RootId root = seed_root(test.db, photos);
    const AssetId asset = seed_asset(test.db, root, "trip/a.jpg");
    make_file(photos / "trip/a.jpg", "photo");
    make_file(photos / "to/a.jpg", "photo");
    const OpenFolder from = OpenFolder::open(photos / "trip");
    const OpenFolder to = OpenFolder::open(photos / "to");
    // The copy had taken its name; the source was to go next.
    const JournalEntry left_behind(test.catalog, {asset, from, "a.jpg", to, "a.jpg", place_in_root(root, "to/a.jpg")},
                                   asset);
    if (linked) {
      // Another program put a link to a copy outside in place of the folder.
      fs::rename(photos / "trip", elsewhere);
      // The old path now leads through the link to the photo in the other folder, so removing the
      // source by its path would delete a file outside the library.
      fs::create_directory_symlink(elsewhere, photos / "trip");
    } else {
      // Another program saved the photo anew, as it was, under its name.
      store_file_identity(test.db, asset, file_status(photos / "trip/a.jpg").identity);
      make_file(photos / "trip/a.jpg", "photo");
    }

    finish_interrupted_moves(test.catalog, TestMounts());
    EXPECT_EQ(read_file((linked ? elsewhere : photos / "trip") / "a.jpg"), "photo") << linked;
    // Since the source is kept, the asset must keep its old path too, although a whole copy waits
    // at to/a.jpg.
    EXPECT_EQ(test.db.query_value<std::string>("SELECT rel_path FROM assets"), "trip/a.jpg") << linked;
  }
}

}  // namespace
}  // namespace grove
