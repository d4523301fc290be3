/*
 * Runs whole scans over real folders on a simulated mount and checks the catalogue, the cache and
 * the progress messages. The fixture links a root, start() hands the run to the job threads, and
 * finish() waits for it and returns the last progress. The listener collects messages on the
 * scan's thread, so tests read them after finish(). With at() a test acts in the middle of a run:
 * it pulls the drive, pauses or asks for a stop at a chosen message.
 */
#include <sys/stat.h>

#include "db/cache_paths.h"
#include "indexing/departures.h"
#include "indexing/indexing_job.h"
#include "indexing/known_files.h"
#include "media/decode.h"
#include "support/swapping_process.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_mounts.h"
#include "volumes/root_linking.h"

namespace grove {
namespace {

/// Keeps the scan's messages, and lets a test step in at one of them, on the scan's own thread.
class ScanListener : public EventSink {
 public:
  std::vector<std::string> messages;
  std::string cue;
  std::function<void()> on_cue;

 private:
  void deliver(std::string_view name, std::string payload_json) override {
    if (name != "scan-progress") return;
    const JsonValue progress = parse_json(payload_json);
    const auto message = from_json<std::string>(progress["message"]);
    messages.push_back(fmt::format("{} {:.0f} {}", from_json<std::string>(progress["phase"]),
                                   from_json<double>(progress["progress_pct"]), message));
    // Taking the action out before calling it makes it run once, at the first message that begins
    // with the cue, though later ones may match too.
    if (on_cue && message.starts_with(cue)) std::exchange(on_cue, nullptr)();
  }
};

class Scan : public testing::Test, public TestCatalog {
 protected:
  // The disk is mounted before a root on it is added, so that the root is linked to a known
  // volume.
  Scan() {
    mounts.mount({.mount_path = disk, .uuid = "disk"});
    root = link("Fotos");
  }

  // Each root leaves out "private". It does not ask for write access, so tests that need a
  // writable root add their own with read_only = false.
  Root link(const std::string& name) {
    create_folders(disk / name);
    return add_root_folder(catalog, mounts, {.path = disk / name, .exclude_patterns = {{"private"}}});
  }

  // Returns while the run goes on. A call during a run adds its roots to that run.
  void start(std::vector<Root> roots) {
    start_indexing({catalog, mounts, listener, state, folder / "data", AppSettings()}, *jobs, std::move(roots));
  }

  // The wait comes first, so that the job threads are replaced only after the run is over. The new
  // ones let a test scan again, even after it has asked the old ones to stop.
  ScanProgress finish() {
    wait_until([&] { return !snapshot_scan_progress(state).is_scanning; });
    jobs.emplace();
    return snapshot_scan_progress(state);
  }

  ScanProgress scan() {
    start({root});
    return finish();
  }

  // Must be set before start(), since the scan's thread reads both fields without a lock.
  void at(std::string cue, std::function<void()> action) {
    listener.cue = std::move(cue);
    listener.on_cue = std::move(action);
  }

  /// Each has a content of its own.
  Path add_photo(const std::string& rel_path) { return make_photo(root.abs_path / rel_path, {.width = ++last_width}); }

  // The condition goes into the SQL as it stands: "1" selects every row, missing ones included.
  // Sorting is by bytes, so "A.jpg" comes before "a.jpg".
  std::vector<std::string> paths(std::string_view condition = "is_missing = 0") {
    return db.query_values<std::string>(fmt::format("SELECT rel_path FROM assets WHERE {} ORDER BY 1", condition));
  }

  AssetId asset(const std::string& rel_path) { return load_known_files(db, root.id).at(rel_path).id; }
  Path cache_file(std::string_view kind, const std::string& rel_path) {
    return cache_file_path(db.cache_folder(), kind, asset(rel_path));
  }
  bool was_scanned() { return get_root_folder(db, root.id)->last_scanned_at.has_value(); }

  // Resolved, so that it can be compared with paths that the system reports, such as the links in
  // /proc.
  const Path disk = resolve_path(folder.path()) / "disk";
  TestMounts mounts;
  ScanListener listener;
  ScanState state;
  Root root;
  // Grows with each photo, the first being 17 wide. Photos of equal content could be taken for one
  // another when a file has moved.
  std::uint32_t last_width = 16;
  // Declared last and so destroyed first, while the listener, the state and the mounts that a run
  // refers to still exist.
  std::optional<JobThreads> jobs{std::in_place};
};

TEST_F(Scan, ReportsEveryStepAndWorksInBatches) {
  for (int i = 0; i < 130; ++i) add_photo(fmt::format("{}.jpg", i));
  scan();
  // Progress may be sent again without a change; only neighbouring repeats are dropped, so a step
  // that came back later would still show.
  listener.messages.erase(std::ranges::unique(listener.messages).begin(), listener.messages.end());

  // 130 files are enough to show the batches: indexing reports at 128 and at the end, thumbnails
  // at 48, 96 and the end.
  EXPECT_THAT(
      listener.messages,
      ElementsAre("discovering 2 Starte Indexierung…", "discovering 2 Suche Dateien in Fotos…",
                  "indexing 2 Suche Dateien in Fotos…", "indexing 2 Phase 1/2: Indexiere 130 neue Dateien in Fotos…",
                  "indexing 54 Phase 1/2: Indexiere Fotos (128/130)…",
                  "indexing 55 Phase 1/2: Indexiere Fotos (130/130)…",
                  "thumbnails 55 Phase 1/2: Indexiere Fotos (130/130)…",
                  "thumbnails 71 Phase 2/2: Vorschaubilder für Fotos (48/130)…",
                  "thumbnails 87 Phase 2/2: Vorschaubilder für Fotos (96/130)…",
                  "thumbnails 99 Phase 2/2: Vorschaubilder für Fotos (130/130)…",
                  "done 100 Abgeschlossen (130 geprüft, 130 neu, 130 Vorschaubilder)"));
  EXPECT_THAT(paths("thumb_ready = 0"), IsEmpty());
  EXPECT_TRUE(was_scanned());
  // The same files again: all are checked, but none is new and no thumbnail is made twice.
  EXPECT_EQ(scan().message, "Abgeschlossen (130 geprüft, 0 neu, 0 Vorschaubilder)");
}

TEST_F(Scan, TheBarShowsTheShareOfTheWholeRun) {
  add_photo("a.jpg");
  const Root other = link("Other");
  for (const char* name : {"b.jpg", "c.jpg"}) make_photo(other.abs_path / name, {.width = ++last_width});
  start({root, other});
  finish();
  listener.messages.erase(std::ranges::unique(listener.messages).begin(), listener.messages.end());

  // The bar runs from 2 to 99 and is shared equally, so the first of two roots ends at 50. Within
  // a root, indexing takes a little over half: up to 28, then up to 77. Indexing counts files over
  // the whole run, 1 and then 3, while thumbnails are counted for each root.
  EXPECT_THAT(
      listener.messages,
      ElementsAre("discovering 2 Starte Indexierung…", "discovering 2 Suche Dateien in Fotos…",
                  "indexing 2 Suche Dateien in Fotos…", "indexing 2 Phase 1/2: Indexiere 1 neue Dateien in Fotos…",
                  "indexing 28 Phase 1/2: Indexiere Fotos (1/1)…", "thumbnails 28 Phase 1/2: Indexiere Fotos (1/1)…",
                  "thumbnails 50 Phase 2/2: Vorschaubilder für Fotos (1/1)…", "discovering 50 Suche Dateien in Other…",
                  "indexing 50 Suche Dateien in Other…", "indexing 50 Phase 1/2: Indexiere 2 neue Dateien in Other…",
                  "indexing 77 Phase 1/2: Indexiere Other (3/3)…", "thumbnails 77 Phase 1/2: Indexiere Other (3/3)…",
                  "thumbnails 99 Phase 2/2: Vorschaubilder für Other (2/2)…",
                  "done 100 Abgeschlossen (3 geprüft, 3 neu, 3 Vorschaubilder)"));

  // Roots with nothing new report no share of their own.
  listener.messages.clear();
  start({root, other});
  finish();
  listener.messages.erase(std::ranges::unique(listener.messages).begin(), listener.messages.end());
  EXPECT_THAT(listener.messages,
              ElementsAre("discovering 2 Starte Indexierung…", "discovering 2 Suche Dateien in Fotos…",
                          "indexing 2 Suche Dateien in Fotos…", "indexing 50 Suche Dateien in Fotos…",
                          "discovering 50 Suche Dateien in Other…", "indexing 50 Suche Dateien in Other…",
                          "indexing 99 Suche Dateien in Other…",
                          "done 100 Abgeschlossen (3 geprüft, 0 neu, 0 Vorschaubilder)"));
}

// One scan meets four cases, told apart by name: untouched, rewritten, renamed within the root and
// moved out of it. A second scan then brings the last one back.
TEST_F(Scan, FindsChangedMovedVanishedAndReturnedFiles) {
  for (const char* name : {"same.jpg", "changed.jpg", "moved.jpg", "away.jpg"}) add_photo(name);
  scan();
  const AssetId moved = asset("moved.jpg");
  // Stands for a preview of the old pixels, which must go once the file has changed.
  const Path stale_preview = make_file(cache_file(kPreviewsFolder, "changed.jpg"));

  // Orientation 6 is a quarter turn, so 80 by 40 pixels are shown as 40 by 80. The thumbnail must
  // therefore be twice as high as wide.
  make_photo(root.abs_path / "changed.jpg", {.width = 80, .height = 40, .orientation = 6});
  create_folders(root.abs_path / "2020");
  rename_replacing(root.abs_path / "moved.jpg", root.abs_path / "2020/renamed.jpg");
  rename_replacing(root.abs_path / "away.jpg", disk / "away.jpg");
  const ScanProgress second = scan();

  // Checked are same, changed and renamed. Only the changed one needs a thumbnail, as the renamed
  // one keeps its asset and with it its cache files.
  EXPECT_EQ(second.message, "Abgeschlossen (3 geprüft, 0 neu, 1 Vorschaubilder)");
  EXPECT_EQ(second.moved_relinked, 1);
  EXPECT_EQ(asset("2020/renamed.jpg"), moved);
  EXPECT_THAT(paths("rel_dir = '2020' AND file_name = 'renamed.jpg'"), ElementsAre("2020/renamed.jpg"));
  EXPECT_THAT(paths("is_missing"), ElementsAre("away.jpg"));
  EXPECT_FALSE(path_exists(stale_preview));
  const Image thumbnail = decode_image(cache_file(kThumbsFolder, "changed.jpg")).image;
  EXPECT_EQ(thumbnail.height, 2 * thumbnail.width);

  rename_replacing(disk / "away.jpg", root.abs_path / "away.jpg");
  // Asks for one thumbnail again. The returned file still has its own, so the count below is 1 and
  // not 2.
  db.execute("UPDATE assets SET thumb_ready = 0 WHERE rel_path = 'same.jpg'");
  EXPECT_EQ(scan().message, "Abgeschlossen (4 geprüft, 0 neu, 1 Vorschaubilder)");
  EXPECT_THAT(paths("is_missing OR NOT thumb_ready"), IsEmpty());
}

TEST_F(Scan, AFileThatIsGoneIsAChangeOnlyWhereItWasAPresentAsset) {
  add_photo("kept.jpg");
  add_photo("gone.jpg");
  scan();
  std::filesystem::remove(root.abs_path / "gone.jpg");
  // True means that the catalogue changed. A path without a row and one already marked missing
  // both give false.
  const auto vanish = [&](std::string rel_path) {
    return mark_vanished_files(catalog, mounts, root, std::vector{std::move(rel_path)});
  };
  // As an editor's temporary file comes and goes, or as a move of the program's own leaves its old name behind.
  EXPECT_FALSE(vanish("passing.jpg"));
  EXPECT_TRUE(vanish("gone.jpg"));
  EXPECT_FALSE(vanish("gone.jpg"));
  EXPECT_EQ(paths(), std::vector<std::string>{"kept.jpg"});
}

// Covers names that are hard to quote or decode, files without a picture, and entries that are no
// regular files. What can be shown gets a thumbnail, what only has a media name gets a row, and
// the rest is left out.
TEST_F(Scan, StrangeEntriesDoNoHarm) {
  for (const char* name : {"-a.jpg", "A.jpg", "a.jpg", "b\\c:%d.jpg", "line\nbreak.jpg", "\xFF/latin.jpg",
                           ".Trash-1000/binned.jpg", "Private/hidden.jpg"})
    add_photo(name);
  make_file(root.abs_path / "empty.jpg");
  make_file(root.abs_path / "text.mp4", "no video");
  make_file(root.abs_path / "notes.txt");
  // A time before 1970 is stored as 0.
  set_modified_time(root.abs_path / "a.jpg", {.seconds = -5});
  // Following this link would lead into the same root again without end.
  std::filesystem::create_directory_symlink(root.abs_path, root.abs_path / "loop");
  std::filesystem::create_symlink("a.jpg", root.abs_path / "link.jpg");
  // Opening a pipe for reading blocks until someone writes to it, so a scan that opened this one
  // would hang.
  ASSERT_EQ(::mkfifo((root.abs_path / "fifo.jpg").c_str(), 0600), 0);
  const std::vector<std::string> before = files_below(disk);

  const ScanProgress progress = scan();

  // "Private/hidden.jpg" is absent although the pattern is written in small letters: patterns
  // ignore case.
  EXPECT_THAT(paths("thumb_ready"), ElementsAre("-a.jpg", "A.jpg", "a.jpg", "b\\c:%d.jpg", "line\nbreak.jpg"));
  EXPECT_THAT(paths("NOT thumb_ready"), ElementsAre("empty.jpg", "text.mp4"));
  EXPECT_THAT(paths("mtime_epoch = 0"), ElementsAre("a.jpg"));
  EXPECT_EQ(progress.errors, 1);
  // The scan itself must neither add nor change names on the disk.
  EXPECT_EQ(files_below(disk), before);
  // One file for each of the five thumbnails; the two files that failed leave nothing behind.
  EXPECT_EQ(files_below(db.cache_folder()).size(), 5);
}

TEST_F(Scan, RemovesTheUnfinishedFilesOfARunThatHasEndedWhereItMayWrite) {
  create_folders(disk / "Neu");
  const Root writable = add_root_folder(catalog, mounts, {.path = disk / "Neu", .read_only = false});
  // The name carries the number of a process that has ended, which marks the file as left over and
  // not as being written now.
  const std::string left = fmt::format("a.jpg.tmp.{}.0", run_in_a_process_that_dies());
  for (const Root& each : {root, writable}) make_file(each.abs_path / "2024" / left, "half");

  start({root, writable});
  finish();
  // The same file lies in both roots. It goes from the writable one and stays in the other, where
  // nothing may be deleted.
  EXPECT_THAT(files_below(disk), ElementsAre("Fotos/2024/" + left));
}

TEST_F(Scan, TheCleanUpSparesAPhotoThatHasANameLikeOurs) {
  create_folders(disk / "Neu");
  const Root writable = add_root_folder(catalog, mounts, {.path = disk / "Neu", .read_only = false});
  const int ended = run_in_a_process_that_dies();
  const std::string renamed = fmt::format("holiday.tmp.{}.1", ended);
  const std::string hidden = fmt::format(".holiday.jpg.{}.2.part", ended);
  for (const std::string& name : {renamed, hidden}) {
    make_photo(writable.abs_path / name);
    // The rows show that these are the user's photos, although their names match those of
    // unfinished files.
    seed_asset(db, writable.id, name);
  }
  // The counterpart without a row or a picture in it, which must still be removed.
  make_file(writable.abs_path / fmt::format("a.jpg.tmp.{}.0", ended), "half");
  // Another program gave a catalogued photo such a name after the scan that learnt the file.
  make_photo(writable.abs_path / "beach.jpg");
  start({writable});
  finish();
  const std::string beach = fmt::format("beach.jpg.tmp.{}.3", ended);
  // The catalogue knows this photo as "beach.jpg" only, so looking up the present path would not
  // be enough to spare it.
  std::filesystem::rename(writable.abs_path / "beach.jpg", writable.abs_path / beach);

  start({writable});
  finish();
  EXPECT_THAT(files_below(writable.abs_path), UnorderedElementsAre(renamed, hidden, beach));
}

// Another process keeps exchanging a real folder and a link that leads out of the root, while the
// scan walks, reads, makes thumbnails and cleans up. Whatever moment a swap hits, nothing from
// outside may get in and nothing outside may be deleted.
TEST_F(Scan, NothingOutsideIsCataloguedReadOrRemovedWhileAFolderIsSwappedForALink) {
  constexpr int kRescans = 20;
  // The photos inside are 17 and 18 wide, so a width of 99 proves that pixels came from outside.
  constexpr std::uint32_t kOutsideWidth = 99;
  create_folders(disk / "Neu");
  // Replaces the fixture's root, so that add_photo(), scan() and paths() work on this one. It is
  // writable because the cleaning up would otherwise not run.
  root = add_root_folder(catalog, mounts, {.path = disk / "Neu", .read_only = false});
  // A copy outside with the same names and other pixels, a name of its own and unfinished files of an ended run.
  const Path elsewhere = disk / "elsewhere";
  for (const char* name : {"a.jpg", "b.jpg"}) {
    add_photo(fmt::format("trip/{}", name));
    make_photo(elsewhere / name, {.width = kOutsideWidth});
  }
  make_photo(elsewhere / "only-outside.jpg", {.width = kOutsideWidth});
  const int ended = run_in_a_process_that_dies();
  for (const std::string& name : {fmt::format("x.jpg.tmp.{}.0", ended), fmt::format(".x.jpg.{}.1.part", ended)})
    make_file(elsewhere / name, "the owner's");
  // Taken after the last file is made and before the first swap, as the state that must remain.
  const std::vector<std::string> outside = files_below(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, root.abs_path / "link");

  SwappingProcess swapper(root.abs_path / "trip", root.abs_path / "link");
  for (int i = 0; i < kRescans; ++i) {
    // Each file looks changed, so that every rescan reads it again and makes its thumbnail anew.
    db.execute("UPDATE assets SET file_size = -1");
    scan();
  }
  // Ends the swapping before the checks, so that they see folders at rest. The number shows how
  // often a swap had a chance to interfere.
  std::cout << swapper.stop() << " swaps\n";

  EXPECT_EQ(files_below(elsewhere), outside);
  // The root's own folder lies at either name in turn.
  EXPECT_THAT(paths("1"), testing::IsSubsetOf({"link/a.jpg", "link/b.jpg", "trip/a.jpg", "trip/b.jpg"}));
  // Names alone prove little, as both folders hold the same ones; the stored width tells whose
  // file was read.
  EXPECT_THAT(db.query_values<std::string>(
                  "SELECT rel_path FROM assets JOIN media_meta ON asset_id = id WHERE width = ?1", {kOutsideWidth}),
              IsEmpty());
  // Metadata and thumbnails come from separate reads of the file, so the cached pixels are checked
  // as well.
  for (const std::string& rel_path : paths("thumb_ready"))
    EXPECT_NE(read_image_size(cache_file(kThumbsFolder, rel_path), 1).width, kOutsideWidth) << rel_path;
}

/// Where the folders lie that this process holds open.
std::vector<std::string> open_folders() {
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor may be closed between listing and reading it, the one used for the listing
    // among them. An error code skips it where an exception would end the test.
    std::error_code gone;
    const Path target = std::filesystem::read_symlink(entry.path(), gone);
    // Pipes, sockets and plain files are left out, since their targets are no folders.
    if (!gone && is_folder(target)) folders.push_back(target);
  }
  return folders;
}

TEST_F(Scan, HoldsNoFolderOfTheRootOpenWhileItIndexes) {
  add_photo("trip/a.jpg");
  std::vector<std::string> held;
  // The action runs inside this process, so /proc/self/fd shows what the scan holds at that
  // moment. The walk through the folders is over by then.
  at("Phase 1/2", [&] { held = open_folders(); });
  scan();
  // One would keep the drive from being ejected.
  EXPECT_THAT(held, testing::Each(Not(StartsWith(root.abs_path.native()))));
  EXPECT_THAT(paths(), ElementsAre("trip/a.jpg"));
}

// While a move is unfinished, its asset still has its row under the source. A row for the copy
// would make two assets of one photo.
TEST_F(Scan, LeavesBothEndsOfAnUnfinishedMoveToItsAsset) {
  const Path card = resolve_path(folder.path()) / "card";
  mounts.mount({.mount_path = card, .uuid = "card"});
  create_folders(card / "photos");
  const Root source = add_root_folder(catalog, mounts, {.path = card / "photos"});
  const AssetId id = seed_asset(db, source.id, "a.jpg");
  // As the move journal keeps it: the copy has taken its name, and the source's drive is away.
  db.execute("INSERT INTO app_meta (key, value) VALUES ('moving:' || ?1, json_object('from', ?2, 'to', ?3))",
             {id, (source.abs_path / "a.jpg").native(), add_photo("a.jpg").native()});
  add_photo("b.jpg");
  mounts.unmount(card);

  // Only the target's root is scanned. "b.jpg" shows that the scan did its work and left out just
  // the file named in the journal.
  scan();
  EXPECT_THAT(db.query_values<std::string>("SELECT rel_path FROM assets WHERE root_id = ?1", {root.id}),
              ElementsAre("b.jpg"));
}

TEST_F(Scan, ADriveThatIsPulledLosesNoAssets) {
  add_photo("a.jpg");
  scan();
  // The drive goes after the scan has begun and before it lists the files. Removing the photo
  // gives the empty folder that a bare mount point would show.
  at("Suche Dateien", [&] {
    mounts.unmount(disk);
    remove_file(root.abs_path / "a.jpg");
  });
  scan();
  EXPECT_THAT(paths(), ElementsAre("a.jpg"));

  // The catalog still believes that it is online.
  const ScanProgress progress = scan();
  // A root whose drive is away is passed over but still counts as done, so the run comes to its
  // end.
  EXPECT_EQ(progress.roots_done, 1);
  EXPECT_THAT(paths(), ElementsAre("a.jpg"));
}

// Roots asked for during a run wait in its queue. One that already waits is replaced by the newer
// request, while the root now being scanned may be queued once more.
TEST_F(Scan, RootsJoinAPausedRunOnceEachAsLastAskedFor) {
  add_photo("a.jpg");
  const Root other = link("Other");
  make_photo(other.abs_path / "b.jpg");
  // Pausing from within the message stops the run before it stores anything, which the count of 0
  // below confirms.
  at("Phase 1/2", [&] { state.control.paused = true; });
  start({root});
  wait_until([&] { return state.control.paused.load(); });

  // A copy that says offline. If it were kept over the later request, "b.jpg" would not be
  // indexed.
  Root while_unplugged = other;
  while_unplugged.is_online = false;
  start({while_unplugged, root});
  start({other});
  // The running root, the other one and the first again. The last call replaces the waiting entry,
  // or there would be 4.
  EXPECT_EQ(snapshot_scan_progress(state).roots_total, 3);
  EXPECT_EQ(catalog.lock()->query_value<int>("SELECT COUNT(*) FROM assets"), 0);
  set_scan_paused(state, false);

  const ScanProgress progress = finish();
  EXPECT_EQ(progress.roots_done, 3);
  // "a.jpg" is checked twice and "b.jpg" once, which makes 3 checked but only 2 new.
  EXPECT_EQ(progress.message, "Abgeschlossen (3 geprüft, 2 neu, 2 Vorschaubilder)");
}

TEST_F(Scan, ClosingDropsTheRestOfTheRun) {
  add_photo("a.jpg");
  // The stop comes when the files are listed but none is stored.
  at("Phase 1/2", [&] { jobs->request_stop(); });
  start({root, link("Other")});

  const ScanProgress progress = finish();
  EXPECT_EQ(progress.phase, ScanPhase::done);
  // The root that was cut short counts as done, and the second is never begun. Without a scan time
  // the first does not pass for fully scanned.
  EXPECT_EQ(progress.roots_done, 1);
  EXPECT_THAT(paths(), IsEmpty());
  EXPECT_FALSE(was_scanned());
}

}  // namespace
}  // namespace grove
