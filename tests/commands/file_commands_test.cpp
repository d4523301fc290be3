/*
 * Moves, renames, deletes and trashes catalogued files through the app's commands and checks that
 * disk, catalog, search index and announcements agree afterwards. The fixtures link a folder with
 * two photos and two companions, and where needed a second file system, over which a move has to
 * copy. Many tests then change the disk behind the program's back, with links, mounts, replaced
 * files or a process that swaps folders, and expect a refusal that leaves the files of others as
 * they were. Others make a disk full or the catalog refuse, and expect files and rows to stay in
 * step.
 */
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "base/scope_exit.h"
#include "commands/app_state.h"
#include "db/cache_paths.h"
#include "organise/delete_assets.h"
#include "organise/edited_copy.h"
#include "organise/move_assets.h"
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/other_volume.h"
#include "support/own_mounts.h"
#include "support/swapping_process.h"
#include "support/test_media.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using Ids = std::vector<AssetId>;
using Names = std::vector<std::string>;

// Tests compare these texts with the commands' answers as a whole, so a change of wording in the
// program needs the same change here.
constexpr const char* kReadOnly =
    "Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.";
constexpr const char* kTraversal = "Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).";
constexpr const char* kUnreachable = "Datei ist nicht erreichbar (Laufwerk offline oder Datei fehlt).";
constexpr const char* kOutside =
    "Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.";
constexpr const char* kReplaced = "Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.";
// An id that no photo of these tests reaches. Commands on many files pass over it, those on a
// single file refuse it.
constexpr AssetId kUnknown{999};

JsonValue moving(const Ids& ids, RootId root, const std::string& rel_dir, bool companions = true) {
  return json_object("req", MoveAssetsRequest{ids, root, rel_dir, companions});
}

JsonValue renaming(AssetId id, const std::string& name, bool companions = true) {
  return json_object("req", json_object("asset_id", id, "new_file_name", name, "include_companions", companions));
}

// Deletes for good unless told otherwise; with `permanent` false the files go to the trash.
JsonValue deleting(const Ids& ids, bool permanent = true, bool companions = true) {
  return json_object("req", DeleteAssetsRequest{ids, permanent, companions});
}

// Links a folder with two photos. `a` has a position and both kinds of companion, one named after
// the whole file (`a.jpg.xmp`) and one after its stem (`a.AAE`); `b` has none, so what happens to
// companions shows on `a` alone.
struct FileCommands : testing::Test, TestApp {
  explicit FileCommands(Watchers watchers = Watchers::unheard) : TestApp(watchers) {
    make_photo(photos / "a.jpg", {.color = kRed, .position = {{48.1, 11.5}}});
    make_photo(photos / "b.jpg", {.color = kBlue});
    for (const char* name : {"a.jpg.xmp", "a.AAE"}) make_file(photos / name, name);
    root = link_folder(photos);
    a = asset_at(root, "a.jpg");
    b = asset_at(root, "b.jpg");
    bytes_of_a = read_file(photos / "a.jpg");
    // Linking has announced changes of its own; from here on the count is that of the commands
    // under test.
    events.clear();
  }

  const Path photos = folder / "photos";
  // In the order in which `files_below` lists them, so the two can be compared directly.
  const Names untouched{"a.AAE", "a.jpg", "a.jpg.xmp", "b.jpg"};
  RootId root;
  AssetId a;
  AssetId b;
  std::string bytes_of_a;

  std::string answer(std::string_view command, const JsonValue& arguments) { return to_json(call(command, arguments)); }
  void execute(const std::string& sql) { catalog().lock()->execute_batch(sql); }
  Ids ids(std::string_view sql) { return catalog().lock()->query_values<AssetId>(sql); }
  Ids search(std::string_view word) { return ids(fmt::format("SELECT rowid FROM assets_fts('{}')", word)); }
  std::size_t announcements() const { return events.count("library-updated"); }
  // Answers 0 where the row has no inode yet.
  std::uint64_t inode_of(AssetId id) {
    return catalog()
        .lock()
        ->query_value<std::uint64_t>("SELECT file_inode FROM assets WHERE id = ?1", {id})
        .value_or(0);
  }

  // Makes the catalog fail at a chosen point: the trigger aborts the given change, such as
  // `DELETE` or `UPDATE OF rel_path`, with the text "no" for this one asset. Changes to other rows
  // go through.
  void refuse_in_catalog(std::string_view change, AssetId id) {
    execute(fmt::format(
        "CREATE TRIGGER refuse BEFORE {} ON assets WHEN OLD.id = {} BEGIN SELECT RAISE(ABORT, 'no'); END", change, id));
  }

  // A scan that finds no new file, nothing moved and nothing missing proves that the rows already
  // described the disk.
  void expect_catalog_matches_disk() {
    const ScanProgress scan = rescan();
    EXPECT_EQ(scan.indexed_new + scan.moved_relinked, 0);
    EXPECT_THAT(ids("SELECT id FROM assets WHERE is_missing = 1"), IsEmpty());
  }
};

// Adds a linked folder on another file system. A rename cannot cross over to it, so moves there
// copy the file and then remove the source.
struct AcrossVolumes : FileCommands {
  using FileCommands::FileCommands;

  void SetUp() override {
    // On one file system a plain rename would do and the copying would go untested, so the tests
    // are skipped rather than passed.
    if (!drive.differs_from(photos)) GTEST_SKIP() << "There is no second file system";
    target = link_folder(drive.path());
    events.clear();
  }

  OtherVolume drive;
  RootId target;
};

TEST_F(FileCommands, MoveTakesCompanionsAndSearchEntryToTheNormalisedFolder) {
  // The name of one companion is taken in the target. That companion stays behind in the source
  // folder, while the photo and the other one move.
  make_file(photos / "2024/Sommer/a.AAE", "another's");
  // The folder is tidied to `2024/Sommer`: backslashes become slashes, empty and `.` parts inside
  // it fall away. The repeated id counts once and the unknown one not at all, hence 1.
  EXPECT_EQ(answer("move_assets", moving({a, kUnknown, a}, root, "\\2024//./Sommer\\")), "1");
  EXPECT_THAT(files_below(photos),
              ElementsAre("2024/Sommer/a.AAE", "2024/Sommer/a.jpg", "2024/Sommer/a.jpg.xmp", "a.AAE", "b.jpg"));
  EXPECT_EQ(read_file(photos / "2024/Sommer/a.AAE"), "another's");
  EXPECT_THAT(ids("SELECT id FROM assets WHERE rel_dir = '2024/Sommer'"), ElementsAre(a));
  EXPECT_THAT(search("Sommer"), ElementsAre(a));
  EXPECT_EQ(announcements(), 1);

  // Marks the moved photo as missing although it is there, to show that a successful move clears
  // the mark.
  execute("UPDATE assets SET is_missing = 1 WHERE rel_dir <> ''");
  EXPECT_EQ(answer("move_assets", moving({a}, root, "/", false)), "1");
  EXPECT_THAT(ids("SELECT id FROM assets WHERE rel_dir = '' AND is_missing = 0"), UnorderedElementsAre(a, b));
  EXPECT_TRUE(is_file(photos / "2024/Sommer/a.jpg.xmp"));
  EXPECT_THAT(search("Sommer"), IsEmpty());

  fs::create_directory_symlink(photos / "2024", photos / "link");
  // The link stays inside the root, so the move is allowed, and the row gets the real folder
  // `2024/new` instead of the way through the link.
  call("move_assets", moving({b}, root, "link/new"));
  EXPECT_EQ(asset_at(root, "2024/new/b.jpg"), b);
  expect_catalog_matches_disk();
}

TEST_F(FileCommands, MovePassesOverWhatIsTakenGoneOrInPlace) {
  // With no ids the answer is 0 even for a root that does not exist; with an id the same root is
  // refused.
  EXPECT_EQ(answer("move_assets", moving({}, RootId(77), "never")), "0");
  EXPECT_EQ(answer("move_assets", moving({a, b}, root, "")), "0");
  create_folders(photos / "to");
  // A link to nowhere still takes the name: moving over it would destroy it. `b` fails for another
  // reason, as its file is gone.
  fs::create_symlink("nowhere", photos / "to/a.jpg");
  remove_file(photos / "b.jpg");
  EXPECT_EQ(answer("move_assets", moving({a, b}, root, "to")), "0");
  EXPECT_THAT(files_below(photos), ElementsAre("a.AAE", "a.jpg", "a.jpg.xmp"));
  EXPECT_EQ(announcements(), 0);
}

TEST_F(FileCommands, MoveRefusesTargetsOutsideTheRootOrReadOnly) {
  const RootId locked = link_folder(photos / "locked", {.read_only = true});
  create_folders(folder / "outside");
  fs::create_directory_symlink(folder / "outside", photos / "out");
  fs::create_directory_symlink(photos / "locked", photos / "in");
  // A link may lead out of the root (`out`) or into a protected folder of it (`in`), so the check
  // follows links before it judges. `b.jpg/x` would need a folder where a file stands.
  const std::pair<std::string, const char*> cases[] = {{"2024/../x", kTraversal},
                                                       {"./x", kTraversal},
                                                       {"C:/x", kTraversal},
                                                       {"out/x", kTraversal},
                                                       {"locked/x", kReadOnly},
                                                       {"in", kReadOnly},
                                                       {"new/what?", "Zielverzeichnis erstellen fehlgeschlagen: "},
                                                       {"b.jpg/x", "Zielverzeichnis erstellen fehlgeschlagen: "}};
  for (const auto& [rel_dir, message] : cases)
    EXPECT_THAT(refusal("move_assets", moving({a}, root, rel_dir)), StartsWith(message)) << rel_dir;
  EXPECT_EQ(refusal("move_assets", moving({a}, locked, "")), kReadOnly);
  EXPECT_EQ(refusal("move_assets", moving({a}, RootId(77), "")), "Verknüpfter Ordner nicht gefunden.");
  EXPECT_EQ(files_below(photos), untouched);
  // A refused target leaves no folders behind, not even `new`, whose own name was fine.
  for (const char* name : {"new", "out/x", "locked/x"}) EXPECT_FALSE(path_exists(photos / name));
}

TEST_F(FileCommands, OneProtectedFileStopsACommandBeforeItTouchesAny) {
  make_photo(photos / "locked/c.jpg");
  rescan();
  const RootId locked = link_folder(photos / "locked", {.read_only = true});
  const Names before = files_below(photos);
  events.clear();
  // The same file has a row in the read-only root and one in the writable root around it. It is
  // protected through either, and `a`, though first in the list, has to stay where it is.
  for (const AssetId c : {asset_at(locked, "c.jpg"), asset_at(root, "locked/c.jpg")}) {
    EXPECT_EQ(refusal("move_assets", moving({a, c}, root, "to")), kReadOnly);
    EXPECT_EQ(refusal("delete_assets", deleting({a, c})), kReadOnly);
    EXPECT_EQ(refusal("rename_asset", renaming(c, "d.jpg")), kReadOnly);
  }
  EXPECT_EQ(files_below(photos), before);
  EXPECT_EQ(announcements(), 0);
}

TEST_F(FileCommands, FilesAtThePathOfAnUnmountedVolumeAreNotItsFiles) {
  mounts.mount({.mount_path = folder / "usb", .uuid = "usb", .label = "USB"});
  make_photo(folder / "usb/c.jpg");
  const RootId usb = link_folder(folder / "usb");
  const AssetId c = asset_at(usb, "c.jpg");
  // The files still lie at the mount path after this, as a leftover folder might. Commands have to
  // go by whether the volume is there, not by whether the path can be read.
  mounts.unmount(folder / "usb");

  EXPECT_EQ(refusal("move_assets", moving({a}, usb, "")), "Ziel-Laufwerk ist offline.");
  // A move passes over a source that is offline and counts 0, while a rename of one file has to
  // say why it failed.
  EXPECT_EQ(answer("move_assets", moving({c}, root, "")), "0");
  EXPECT_EQ(refusal("rename_asset", renaming(c, "d.jpg")), "Datei ist nicht erreichbar (Laufwerk offline).");
  EXPECT_EQ(refusal("trash_asset", json_object("assetId", c)), fmt::format("c.jpg: {}", kUnreachable));
  EXPECT_THAT(files_below(folder / "usb"), ElementsAre("c.jpg"));
}

TEST_F(FileCommands, AMoveOntoAnotherMountOfTheSameDiskTakesOnlyTheCataloguedFile) {
  // As a bind mount: one device, but no rename reaches it, and the source would go after a copy.
  mounts.mount({.mount_path = folder / "bound", .uuid = "disk", .root = "/bound"});
  const RootId bound = link_folder(folder / "bound");
  // Puts a different photo under the catalogued name. Both folders report the same device, so a
  // quick look at device numbers would promise a plain rename and skip the check that copying
  // needs.
  make_photo(photos / "a.jpg", {.color = kGreen});
  const std::string stranger = read_file(photos / "a.jpg");

  EXPECT_EQ(refusal("move_assets", moving({a}, bound, "")), kReplaced);
  EXPECT_EQ(read_file(photos / "a.jpg"), stranger);
  EXPECT_THAT(files_below(folder / "bound"), IsEmpty());
}

TEST_F(FileCommands, NoCommandFollowsALinkThatAnotherProgramPutInPlace) {
  make_photo(photos / "trip/c.jpg", {.color = kGreen});
  rescan();
  const AssetId c = asset_at(root, "trip/c.jpg");
  const Path elsewhere = folder / "elsewhere";
  for (const char* name : {"a.jpg", "c.jpg", "c.jpg.xmp"}) make_file(elsewhere / name, "a stranger's");
  // `c` is now reached through a linked folder and `a` is itself a link, so both the way to a file
  // and the file at its end are put to the test.
  fs::remove_all(photos / "trip");
  fs::create_directory_symlink(elsewhere, photos / "trip");
  remove_file(photos / "a.jpg");
  fs::create_symlink(elsewhere / "a.jpg", photos / "a.jpg");
  events.clear();

  for (const auto& [id, name] : {std::pair(a, "a.jpg"), std::pair(c, "c.jpg")}) {
    EXPECT_EQ(answer("delete_assets", deleting({id})),
              fmt::format(R"({{"deleted_ids":[],"failed":["{}: {}"]}})", name, kOutside));
    EXPECT_EQ(refusal("trash_asset", json_object("assetId", id)), fmt::format("{}: {}", name, kOutside));
    EXPECT_EQ(refusal("rename_asset", renaming(id, "d.jpg")), kOutside);
    EXPECT_EQ(refusal("move_assets", moving({id}, root, "to")), kOutside);
  }
  EXPECT_THAT(files_below(elsewhere), ElementsAre("a.jpg", "c.jpg", "c.jpg.xmp"));
  for (const char* name : {"a.jpg", "c.jpg"}) EXPECT_EQ(read_file(elsewhere / name), "a stranger's");
  EXPECT_TRUE(fs::is_symlink(photos / "a.jpg"));
  EXPECT_EQ(announcements(), 0);
}

// Five kinds of command run on forty photos each, while other processes keep swapping the source
// and target folders for links to copies elsewhere. A command may succeed or be refused, but
// nothing outside the roots may change, and each row has to tell what became of its file.
TEST_F(AcrossVolumes, NoCommandActsOutsideTheRootWhileAFolderIsSwappedForALink) {
  constexpr int kEach = 40;
  constexpr std::uint64_t kSwaps = 100'000;
  enum Action { kDelete, kRename, kTrash, kMoveWithin, kMoveAcross, kActions };
  const Path trip = photos / "trip";
  make_photo(trip / "c.jpg");
  const std::string photo = read_file(trip / "c.jpg");
  remove_file(trip / "c.jpg");
  for (int i = 0; i < kActions * kEach; ++i) {
    // The number after the picture data makes each file's content its own, so a file that ends up
    // under another's name is noticed.
    make_file(trip / fmt::format("c{}.jpg", i), photo + std::to_string(i));
    make_file(trip / fmt::format("c{}.jpg.xmp", i), std::to_string(i));
  }
  for (const Path& into : {photos / "to", drive.path() / "to"}) create_folders(into);
  rescan();
  std::vector<Ids> assets(kActions);
  // Photo 85, for example, goes to action 85 / 40 = 2, `kTrash`, at place 85 % 40 = 5. The checks
  // at the end find its id by the same sums.
  for (int i = 0; i < kActions * kEach; ++i)
    assets[i / kEach].push_back(asset_at(root, fmt::format("trip/c{}.jpg", i)));

  // Copies that were never linked, as a backup would be, and links to them that another program swaps with the source
  // folder and with the targets.
  const Path elsewhere = folder / "elsewhere";
  create_folders(elsewhere);
  fs::copy(trip, elsewhere / "trip");
  // With equal names, contents and times, the copies differ from the catalogued files only in
  // which file they are and where they lie.
  for (const std::string& name : files_below(trip))
    set_modified_time(elsewhere / "trip" / name, file_status(trip / name).modified);
  for (const char* into : {"to", "drive-to"}) create_folders(elsewhere / into);
  fs::create_directory_symlink(elsewhere / "trip", photos / "trip-link");
  fs::create_directory_symlink(elsewhere / "to", photos / "to-link");
  fs::create_directory_symlink(elsewhere / "drive-to", drive.path() / "to-link");
  // Lists each file outside with a hash of its content, so a file that was added, removed or
  // altered changes the list.
  const auto contents = [&] {
    Names named_sums;
    for (const std::string& name : files_below(elsewhere))
      named_sums.push_back(fmt::format("{} {}", name, std::hash<std::string>()(read_file(elsewhere / name))));
    return named_sums;
  };
  const Names outside = contents();

  // One for the source's folder and one for each target.
  std::vector<std::unique_ptr<SwappingProcess>> swappers;
  for (const auto& [one, other] : {std::pair(trip, photos / "trip-link"), std::pair(photos / "to", photos / "to-link"),
                                   std::pair(drive.path() / "to", drive.path() / "to-link")})
    swappers.push_back(std::make_unique<SwappingProcess>(one, other));
  const auto all_swaps = [&] {
    std::uint64_t swaps = 0;
    for (const auto& swapper : swappers) swaps += swapper->swaps();
    return swaps;
  };
  // The swaps made while a command runs.
  std::uint64_t within = 0;
  const auto during = [&](const std::function<void()>& command) {
    const std::uint64_t before = all_swaps();
    // A command that meets a link has to refuse, which is a correct outcome here; what counts is
    // the state of the disk afterwards.
    ignoring_failure(command);
    within += all_swaps() - before;
  };
  for (int i = 0; i < kEach; ++i) {
    // The swaps keep ahead of the commands, so that the attack has as many as it asks, many of them within them.
    wait_until([&] { return all_swaps() >= kSwaps * i / (kEach - 1); });
    during([&] { call("delete_assets", deleting({assets[kDelete][i]})); });
    during([&] { call("rename_asset", renaming(assets[kRename][i], fmt::format("r{}.jpg", i))); });
    during([&] { call("delete_assets", deleting({assets[kTrash][i]}, false)); });
    during([&] { call("move_assets", moving({assets[kMoveWithin][i]}, root, "to")); });
    during([&] { call("move_assets", moving({assets[kMoveAcross][i]}, target, "to")); });
  }
  // The swapping has to end before anything is read, or the checks themselves might look through a
  // link.
  for (const auto& swapper : swappers) swapper->stop();
  const std::uint64_t swaps = all_swaps();
  // The last round waits for 100,000 × 39 / 39 swaps, so the loop cannot end with fewer.
  EXPECT_GE(swaps, kSwaps);

  // The checks below read through this path, and a link left in its place would make them read the
  // copies.
  ASSERT_TRUE(is_folder(trip) && !fs::is_symlink(trip));
  Names changed;
  // Needs both lists in the same sorted order. An altered file shows up twice, once with each
  // hash.
  std::ranges::set_symmetric_difference(contents(), outside, std::back_inserter(changed));
  EXPECT_THAT(changed, IsEmpty());
  // Inside, what the catalog says happened is what happened.
  std::vector<int> done(kActions);
  for (int i = 0; i < kActions * kEach; ++i) {
    const AssetId id = assets[i / kEach][i % kEach];
    const auto place = catalog().lock()->query_row(
        "SELECT root_id, rel_path FROM assets WHERE id = ?1", {id},
        [](const Row& row) { return std::pair(row.get<RootId>(0), row.get<std::string>(1)); });
    // Counts a command as done if the row is gone or names another path; after a refusal the row
    // still has its old one.
    done[i / kEach] += !place || place->second != fmt::format("trip/c{}.jpg", i);
    if (!place) {
      EXPECT_FALSE(path_exists(trip / fmt::format("c{}.jpg", i)));
      continue;
    }
    // The row decides which volume to look on, so a moved photo has to be in the root that the
    // catalog names, with its companion beside it.
    const Path file = (place->first == root ? photos : drive.path()) / place->second;
    EXPECT_EQ(read_file(file), photo + std::to_string(i)) << place->second;
    EXPECT_TRUE(is_file(file.native() + ".xmp")) << place->second;
  }
  // Those that found the folder in its place were done; a move needs two folders in place, which is rarer.
  std::cout << swaps << " swaps, " << within << " of them within " << kActions * kEach << " commands; done of " << kEach
            << " each: " << testing::PrintToString(done) << "\n";
  // Had every command been refused, the checks above would hold as well. These counts show that
  // the commands did real work between the swaps.
  for (const Action action : {kDelete, kRename, kTrash}) EXPECT_GT(done[action], 0);
}

// Uses real mounts in a mount namespace of its own. A mount that the scan walked through belongs
// to the root; one put over a folder later does not, even if it holds files with the same names,
// contents and times.
TEST(MountedOver, AForeignFolderOverACataloguedOneIsNotTheRoots) {
  in_own_mounts([] {
    TestApp app;
    const Path photos = app.folder / "photos";
    const OtherVolume scanned;
    const OtherVolume other_root;
    // A disk of its own, as a stranger's would be.
    const Path foreign = app.folder / "foreign";
    create_folders(foreign);
    ASSERT_EQ(::mount("tmpfs", foreign.c_str(), "tmpfs", 0, nullptr), 0);
    // One disk mounted inside the root before the scan, which walked through it, and one mounted over a folder after,
    // where a photo lies, and over the folder that a move is to enter.
    make_photo(photos / "trip/c.jpg");
    make_file(photos / "trip/c.jpg.xmp", "side");
    make_photo(photos / "e.jpg", {.color = kGreen});
    fs::create_directories(photos / "into");
    fs::create_directories(photos / "disk");
    ASSERT_EQ(::mount(scanned.path().c_str(), (photos / "disk").c_str(), nullptr, MS_BIND, nullptr), 0);
    make_file(photos / "disk/d.jpg", read_file(photos / "trip/c.jpg"));
    const RootId root = app.link_folder(photos);
    const RootId across = app.link_folder(other_root.path());
    const AssetId c = app.asset_at(root, "trip/c.jpg");
    const AssetId d = app.asset_at(root, "disk/d.jpg");
    const AssetId e = app.asset_at(root, "e.jpg");
    // The foreign disk gets copies with the same bytes and times, so only their identity tells
    // them from the catalogued files.
    for (const char* name : {"c.jpg", "c.jpg.xmp"}) {
      make_file(foreign / name, read_file(photos / "trip" / name));
      set_modified_time(foreign / name, file_status(photos / "trip" / name).modified);
    }
    for (const char* over : {"trip", "into"})
      ASSERT_EQ(::mount(foreign.c_str(), (photos / over).c_str(), nullptr, MS_BIND, nullptr), 0);
    const Names foreign_files = files_below(foreign);

    EXPECT_EQ(to_json(app.call("delete_assets", deleting({c}))),
              fmt::format(R"({{"deleted_ids":[],"failed":["c.jpg: {}"]}})", kReplaced));
    EXPECT_EQ(to_json(app.call("delete_assets", deleting({c}, false))),
              fmt::format(R"({{"deleted_ids":[],"failed":["c.jpg: {}"]}})", kReplaced));
    EXPECT_EQ(app.refusal("rename_asset", renaming(c, "e.jpg")), kReplaced);
    for (const RootId into : {root, across}) EXPECT_EQ(app.refusal("move_assets", moving({c}, into, "")), kReplaced);
    // Here the photo itself is in order and only the target is foreign. Both depths are tried,
    // because the missing folders would be created on the foreign disk before the photo arrives.
    for (const char* into : {"into/sub", "into/sub/deeper"})
      EXPECT_EQ(app.refusal("move_assets", moving({e}, root, into)), kTraversal) << into;
    EXPECT_EQ(files_below(foreign), foreign_files);
    // Nor was a folder made there on the way.
    EXPECT_FALSE(fs::exists(foreign / "sub"));
    EXPECT_THAT(files_below(other_root.path()), IsEmpty());

    // The disk that the scan walked through is the root's.
    EXPECT_EQ(to_json(app.call("move_assets", moving({e}, root, "disk/sub"))), "1");
    EXPECT_EQ(to_json(app.call("rename_asset", renaming(d, "e.jpg"))), "null");
    EXPECT_EQ(to_json(app.call("delete_assets", deleting({d}))),
              fmt::format(R"({{"deleted_ids":[{}],"failed":[]}})", d.value));
    // Of the two photos that were here under the name `e.jpg`, the renamed one at the top was
    // deleted and the one moved into `sub` stays.
    EXPECT_THAT(files_below(scanned.path()), ElementsAre("sub/e.jpg"));
    // The mounts have to go before the app's folder is cleared away. Detaching works even if
    // something in them is still open.
    for (const Path& mounted : {photos / "into", photos / "trip", photos / "disk", foreign})
      ::umount2(mounted.c_str(), MNT_DETACH);
  });
}

// A bind mount of the root's own disk has the same device number as the root, so comparing devices
// cannot tell that the folder was covered.
TEST(MountedOver, AFolderOfTheRootsOwnDiskOverATargetIsNotTheRoots) {
  in_own_mounts([] {
    TestApp app;
    const Path photos = app.folder / "photos";
    const Path elsewhere = app.folder / "elsewhere";
    const Path walked = app.folder / "walked";
    // Folders of the root's own disk: one bound inside the root before the scan, which walked through it, and one bound
    // after it over the folder that a move is to enter, where the scan found a photo and a rename cannot go.
    make_photo(photos / "e.jpg", {.color = kGreen});
    make_photo(photos / "into/i.jpg");
    make_photo(walked / "w.jpg");
    fs::create_directories(photos / "bound");
    fs::create_directories(elsewhere);
    ASSERT_EQ(::mount(walked.c_str(), (photos / "bound").c_str(), nullptr, MS_BIND, nullptr), 0);
    const RootId root = app.link_folder(photos);
    const AssetId e = app.asset_at(root, "e.jpg");
    ASSERT_EQ(::mount(elsewhere.c_str(), (photos / "into").c_str(), nullptr, MS_BIND, nullptr), 0);

    for (const char* into : {"into", "into/sub"})
      EXPECT_EQ(app.refusal("move_assets", moving({e}, root, into)), kTraversal) << into;
    // Empty also means that no `sub` was made on the way to the refusal.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(app.asset_at(root, "e.jpg"), e);

    // The folder that the scan walked through is the root's.
    EXPECT_EQ(to_json(app.call("move_assets", moving({e}, root, "bound/sub"))), "1");
    EXPECT_THAT(files_below(walked), ElementsAre("sub/e.jpg", "w.jpg"));
    for (const Path& mounted : {photos / "into", photos / "bound"}) ::umount2(mounted.c_str(), MNT_DETACH);
    // With the mounts gone, the photo that lay hidden under `into` is seen again, untouched.
    EXPECT_THAT(files_below(photos), ElementsAre("into/i.jpg"));
    EXPECT_EQ(app.asset_at(root, "bound/sub/e.jpg"), e);
  });
}

TEST_F(FileCommands, AFileSavedAnewUnderTheNameIsNotTheCataloguedOne) {
  // Larger than the partial hash reads, so that only the middle tells the two apart.
  const Path file = photos / "big.jpg";
  make_photo(file);
  // The padding is far longer than the small picture, so the byte in the middle that is changed
  // below lies in it: an `x` becomes a `y` and the size stays the same.
  make_file(file, read_file(file) + std::string(300'000, 'x'));
  rescan();
  const AssetId big = asset_at(root, "big.jpg");
  const FileTime catalogued = file_status(file).modified;
  std::string edited = read_file(file);
  edited[edited.size() / 2] ^= 1;
  // As an editor saves: a new file beside the old one, renamed over it, with the old one's size and time.
  make_file(photos / "big.jpg.new", edited);
  set_modified_time(photos / "big.jpg.new", catalogued);
  // The renamed file brings its own inode along, which is what gives it away when size, time and
  // partial hash agree.
  fs::rename(photos / "big.jpg.new", file);
  events.clear();

  EXPECT_EQ(answer("delete_assets", deleting({big})),
            fmt::format(R"({{"deleted_ids":[],"failed":["big.jpg: {}"]}})", kReplaced));
  EXPECT_EQ(refusal("rename_asset", renaming(big, "d.jpg")), kReplaced);
  EXPECT_EQ(refusal("move_assets", moving({big}, root, "to")), kReplaced);
  EXPECT_EQ(read_file(file), edited);
  EXPECT_EQ(announcements(), 0);

  // The next scan takes it for the changed file it is; then it is the catalogued one.
  EXPECT_EQ(rescan().indexed_new, 0);
  EXPECT_EQ(answer("rename_asset", renaming(big, "d.jpg")), "null");
  EXPECT_EQ(read_file(photos / "d.jpg"), edited);
}

TEST_F(FileCommands, TheIdentityOfAFileIsLearntAndFollowsItsVolume) {
  ASSERT_EQ(inode_of(a), file_status(photos / "a.jpg").identity.inode);
  // A catalog made before knows no identities, and the checks on content stand until the next scan.
  execute("UPDATE assets SET file_device = NULL, file_inode = NULL");
  // Same bytes, same time, but another inode. With no identity on record the content decides, so
  // the rename is allowed, and the scan after it records the new inode.
  make_file(photos / "b.jpg.new", read_file(photos / "b.jpg"));
  set_modified_time(photos / "b.jpg.new", file_status(photos / "b.jpg").modified);
  fs::rename(photos / "b.jpg.new", photos / "b.jpg");
  EXPECT_EQ(answer("rename_asset", renaming(b, "c.jpg")), "null");
  rescan();
  EXPECT_EQ(inode_of(b), file_status(photos / "c.jpg").identity.inode);

  // After the volume was mounted again under another device number, its files are still its own.
  execute("UPDATE assets SET file_device = file_device + 1");
  // Every row of the volume is now off by one in its device number while the inodes still match,
  // and that must not count as a replaced file.
  EXPECT_EQ(answer("rename_asset", renaming(a, "d.jpg")), "null");
  EXPECT_EQ(answer("delete_assets", deleting({b})), fmt::format(R"({{"deleted_ids":[{}],"failed":[]}})", b.value));
  EXPECT_THAT(files_below(photos), ElementsAre("d.AAE", "d.jpg", "d.jpg.xmp"));
}

TEST_F(FileCommands, NoCommandFollowsALinkPutInPlaceOfTheRootItself) {
  // A folder that was never linked, holding copies of the catalogued files, as a backup would.
  const Path elsewhere = folder / "elsewhere";
  fs::copy(photos, elsewhere);
  // With the times made equal the copies could pass for the catalogued files, so the refusal has
  // to come from the link in place of the root.
  for (const std::string& name : untouched) set_modified_time(elsewhere / name, file_status(photos / name).modified);
  fs::remove_all(photos);
  fs::create_directory_symlink(elsewhere, photos);
  const Names before = files_below(elsewhere);
  events.clear();

  EXPECT_EQ(answer("delete_assets", deleting({a})),
            fmt::format(R"({{"deleted_ids":[],"failed":["a.jpg: {}"]}})", kOutside));
  EXPECT_EQ(refusal("trash_asset", json_object("assetId", a)), fmt::format("a.jpg: {}", kOutside));
  EXPECT_EQ(refusal("rename_asset", renaming(a, "d.jpg")), kOutside);
  EXPECT_EQ(refusal("move_assets", moving({a}, root, "to")), kOutside);
  EXPECT_EQ(files_below(elsewhere), before);
  EXPECT_EQ(announcements(), 0);
}

TEST_F(FileCommands, ClosingEndsMovesAndDeletionsBetweenFiles) {
  // The stop is requested before the tasks begin. They are called directly here, since this is the
  // way to hand them such a token.
  const std::stop_source closing;
  closing.request_stop();
  const FileContext context{catalog(), mounts, events, closing.get_token()};
  // The stop is seen before the first file is touched, so the count is 0 and nothing is thrown.
  EXPECT_EQ(move_assets_task(context, {{a}, root, "to"}), 0);
  EXPECT_THAT(delete_or_trash_assets(context, {{a}}).deleted_ids, IsEmpty());
  EXPECT_EQ(files_below(photos), untouched);
}

TEST_F(AcrossVolumes, AFullVolumeLeavesNoStubAndTheRetryKeepsTimeAndMode) {
  constexpr rlim_t kRoom = 8 << 20;
  // One byte more than the 8 MiB that a file may reach below, so `a` cannot be copied while `b`
  // fits easily.
  fs::resize_file(photos / "a.jpg", kRoom + 1);
  fs::permissions(photos / "a.jpg", fs::perms(0640));
  const FileTime modified{1'234'567'890, 5};
  set_modified_time(photos / "a.jpg", modified);
  rescan();
  events.clear();
  const std::string bytes = read_file(photos / "a.jpg");
  {
    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    // The signal would end the process at the first write past the limit; ignored, the write fails
    // with an error that the command can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tight{kRoom, former.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const ScopeExit restore([&] { setrlimit(RLIMIT_FSIZE, &former); });
    // `b` comes first and is moved before `a` fails. That move stands and is announced, though the
    // call as a whole is refused.
    EXPECT_THAT(refusal("move_assets", moving({b, a}, target, "")),
                StartsWith("Kopieren beim Verschieben fehlgeschlagen: "));
  }
  EXPECT_THAT(files_below(drive.path()), ElementsAre("b.jpg"));
  EXPECT_EQ(asset_at(target, "b.jpg"), b);
  EXPECT_EQ(asset_at(root, "a.jpg"), a);
  EXPECT_EQ(announcements(), 1);

  // The retry passes over `b`, which is already in place, and counts `a` alone.
  EXPECT_EQ(answer("move_assets", moving({b, a}, target, "")), "1");
  EXPECT_THAT(files_below(photos), IsEmpty());
  EXPECT_EQ(files_below(drive.path()), untouched);
  EXPECT_TRUE(read_file(drive.path() / "a.jpg") == bytes);
  EXPECT_EQ(file_status(drive.path() / "a.jpg").modified, modified);
  EXPECT_EQ(file_status(drive.path() / "a.jpg").permissions, 0640);
  // A copy is a new file with a new inode, and the row has to learn it, or the next command would
  // take the photo for a replaced one.
  EXPECT_EQ(inode_of(a), file_status(drive.path() / "a.jpg").identity.inode);
  expect_catalog_matches_disk();
}

TEST_F(AcrossVolumes, OnlyTheCataloguedFileIsDestroyedOrCopiedAway) {
  const Path file = photos / "a.jpg";
  const FileTime catalogued = file_status(file).modified;
  std::string same_size = bytes_of_a;
  // Flips one bit in the middle, so that size and both ends of the file stay the same.
  same_size[same_size.size() / 2] ^= 1;
  // Another program writes a new photo under the catalogued name, or one that only the content tells apart.
  const std::pair<const char*, std::function<void()>> strangers[] = {
      {"new", [&] { make_photo(file, {.color = kGreen}); }},
      {"rewritten", [&] { make_file(file, same_size); }},
      {"same size and time",
       [&] {
         make_file(file, same_size);
         set_modified_time(file, catalogued);
       }},
      {"a link", [&] { fs::create_symlink(photos / "b.jpg", file); }},
  };
  // The entries run from easy to hard to notice: another picture, same size with a new time, same
  // size and time, and a link. Each stranger is removed at the end of its round, so the next one
  // finds the name free.
  for (const auto& [label, write] : strangers) {
    write();
    const std::string bytes = read_file(file);
    const char* reason = fs::is_symlink(file) ? kOutside : kReplaced;
    EXPECT_EQ(answer("delete_assets", deleting({a}, true, false)),
              fmt::format(R"({{"deleted_ids":[],"failed":["a.jpg: {}"]}})", reason))
        << label;
    EXPECT_EQ(refusal("move_assets", moving({a}, target, "")), reason) << label;
    EXPECT_EQ(read_file(file), bytes) << label;
    EXPECT_THAT(files_below(drive.path()), IsEmpty()) << label;
    remove_file(file);
  }
  EXPECT_EQ(announcements(), 0);

  // Content and time are those of the catalogue again, but the inode is new; the scan has to
  // record it before the commands accept the file.
  make_file(file, bytes_of_a);
  set_modified_time(file, catalogued);
  // Made anew, it is another file until a scan has seen it.
  rescan();
  EXPECT_EQ(answer("move_assets", moving({a}, target, "")), "1");
  EXPECT_EQ(answer("delete_assets", deleting({a})), fmt::format(R"({{"deleted_ids":[{}],"failed":[]}})", a));
  EXPECT_THAT(files_below(drive.path()), IsEmpty());
}

TEST_F(AcrossVolumes, ACompanionThatIsALinkStaysWhereItIs) {
  // Copying by name would follow the link and carry the key's content to the other volume, and
  // removing the source afterwards would look like a proper move.
  const Path secret = make_file(folder / "home/.ssh/id_ed25519", "key");
  remove_file(photos / "a.jpg.xmp");
  fs::create_symlink(secret, photos / "a.jpg.xmp");

  EXPECT_EQ(answer("move_assets", moving({a}, target, "")), "1");
  EXPECT_THAT(files_below(drive.path()), ElementsAre("a.AAE", "a.jpg"));
  EXPECT_TRUE(fs::is_symlink(photos / "a.jpg.xmp"));
  EXPECT_EQ(read_file(secret), "key");
}

TEST_F(AcrossVolumes, WhenTheCatalogRefusesEverythingGoesBack) {
  // The files go first and the row after them, so the refusal strikes when `a` has already left
  // its place and has to be brought back.
  refuse_in_catalog("UPDATE OF rel_path", a);
  // Three ways back have to work: a rename within the volume, a copy on another volume, and a
  // rename with companions.
  const std::pair<const char*, JsonValue> calls[] = {{"move_assets", moving({a, b}, root, "to")},
                                                     {"move_assets", moving({a, b}, target, "")},
                                                     {"rename_asset", renaming(a, "c.jpg")}};
  for (const auto& [command, arguments] : calls) {
    EXPECT_EQ(refusal(command, arguments), "Pfad-Update in DB fehlgeschlagen: no") << command << to_json(arguments);
    EXPECT_EQ(files_below(photos), untouched);
  }
  EXPECT_EQ(read_file(photos / "a.jpg"), bytes_of_a);
  EXPECT_THAT(files_below(drive.path()), IsEmpty());
  EXPECT_THAT(search("a"), ElementsAre(a));
  EXPECT_EQ(announcements(), 0);
  expect_catalog_matches_disk();
}

// Here the app hears of changes on disk while its own commands make them, so a moved file could be
// taken for one file that vanished and another that appeared.
struct UnderWatch : AcrossVolumes {
  UnderWatch() : AcrossVolumes(Watchers::heard) {}
};

TEST_F(UnderWatch, MovedAssetsKeepTheirOneRow) {
  call("move_assets", moving({a}, root, "x//y"));
  call("rename_asset", renaming(a, "A.jpg"));
  call("move_assets", moving({b}, target, "z"));
  // Each root's changes are handled in their order.
  make_photo(photos / "last.jpg", {.color = kGreen});
  make_photo(drive.path() / "last.jpg", {.color = kWhite});
  // Once both last photos are in the index, the changes before them have been handled too, so the
  // rows checked below are final.
  wait_until([&] { return search("last").size() == 2; });

  EXPECT_THAT(ids("SELECT id FROM assets WHERE file_name <> 'last.jpg' AND is_missing = 0"),
              UnorderedElementsAre(a, b));
  EXPECT_EQ(asset_at(root, "x/y/A.jpg"), a);
  EXPECT_EQ(asset_at(target, "z/b.jpg"), b);
}

TEST_F(FileCommands, RenameTakesBothKindsOfCompanionAlong) {
  // The name stays the same, so nothing happens and nothing is announced.
  call("rename_asset", renaming(a, "a.jpg"));
  EXPECT_EQ(announcements(), 0);
  // Spaces around the name are dropped. The stem becomes `Urlaub.1`, without the last ending only,
  // so `a.AAE` turns into `Urlaub.1.AAE` and `a.jpg.xmp` into `Urlaub.1.JPG.xmp`.
  call("rename_asset", renaming(a, "  Urlaub.1.JPG "));
  EXPECT_THAT(files_below(photos), ElementsAre("Urlaub.1.AAE", "Urlaub.1.JPG", "Urlaub.1.JPG.xmp", "b.jpg"));
  EXPECT_THAT(search("Urlaub"), ElementsAre(a));
  EXPECT_EQ(announcements(), 1);

  // Changes nothing but the case and leaves the companions behind under their old spelling.
  call("rename_asset", renaming(a, "urlaub.1.jpg", false));
  EXPECT_THAT(files_below(photos), ElementsAre("Urlaub.1.AAE", "Urlaub.1.JPG.xmp", "b.jpg", "urlaub.1.jpg"));
  expect_catalog_matches_disk();
}

TEST_F(FileCommands, RenameNeverReplacesAFile) {
  make_file(photos / "A.jpg", "another photo");
  // The same file under a second name that differs only in case. Judged by inode alone, this
  // rename would look like a mere change of case and one of the two names would be lost.
  fs::create_hard_link(photos / "a.jpg", photos / "a.JPG");
  const Names before = files_below(photos);
  for (const char* name : {"b.jpg", "A.jpg", "a.JPG"}) {
    EXPECT_EQ(refusal("rename_asset", renaming(a, name)),
              fmt::format("Eine Datei mit dem Namen '{}' existiert bereits.", name));
  }
  EXPECT_EQ(refusal("rename_asset", renaming(a, "../a.jpg")), "Ungültiger Dateiname.");
  EXPECT_EQ(refusal("rename_asset", renaming(kUnknown, "c.jpg")), "Datei nicht gefunden");
  // Linux file systems commonly allow 255 bytes for a name, so the system itself refuses this one.
  EXPECT_THAT(refusal("rename_asset", renaming(a, std::string(300, 'x'))), StartsWith("Umbenennen fehlgeschlagen: "));
  EXPECT_EQ(files_below(photos), before);
  EXPECT_EQ(read_file(photos / "A.jpg"), "another photo");

  // A companion's name that is taken does not stop the rename; the companion stays behind under
  // its old name.
  make_file(photos / "c.AAE", "another's");
  call("rename_asset", renaming(a, "c.jpg"));
  EXPECT_EQ(read_file(photos / "c.AAE"), "another's");
  EXPECT_TRUE(is_file(photos / "a.AAE"));
}

// A folder that is a link one moment and back the next is no drive that went offline.
TEST_F(FileCommands, ARenameRefusedWhileItsFolderIsSwappedSaysWhatHappened) {
  make_photo(photos / "trip/c.jpg");
  rescan();
  const AssetId c = asset_at(root, "trip/c.jpg");
  const Path elsewhere = folder / "elsewhere";
  fs::copy(photos / "trip", elsewhere);
  fs::create_directory_symlink(elsewhere, photos / "trip-link");

  std::set<std::string> refusals;
  {
    SwappingProcess swapper(photos / "trip", photos / "trip-link");
    for (int rename = 0; rename < 200; ++rename) {
      // Spreads the 200 renames over the swapping, so that they do not all run before it gets
      // going.
      wait_until([&] { return swapper.swaps() >= 100U * rename; });
      try {
        // Alternates between `c0.jpg` and `c1.jpg`, so that after a success the next call again
        // asks for a new name.
        call("rename_asset", renaming(c, fmt::format("c{}.jpg", rename % 2)));
      } catch (const std::exception& refusal) {
        refusals.insert(refusal.what());
      }
    }
  }
  // Chance decides which renames meet the link. Those that are refused have to name the link as
  // the reason, not an offline drive.
  EXPECT_THAT(refusals, testing::Each(kOutside));
  EXPECT_THAT(files_below(elsewhere), ElementsAre("c.jpg"));
}

// The scan would pass over such a file, and remove it once its process has ended; a companion's name gives the photo
// to another, which takes it along when it is moved or deleted.
TEST_F(FileCommands, RenameRefusesANameOfTheProgramsOwnFilesOrOfACompanion) {
  constexpr const char* kOwn = "Dieser Dateiname ist den unfertigen Dateien des Programms vorbehalten.";
  constexpr const char* kCompanion =
      "Ein Foto oder Video kann nicht wie eine Begleitdatei auf .xmp, .aae, .modd oder .moff enden.";
  // The number of a process that has ended, with which a clean-up would take such a file for a
  // leftover.
  const int dead = run_in_a_process_that_dies();
  const std::pair<std::string, const char*> cases[] = {{fmt::format("holiday.tmp.{}.1", dead), kOwn},
                                                       {"holiday.jpg.tmp.1.0", kOwn},
                                                       {"holiday.jpg.bak.7.2", kOwn},
                                                       {fmt::format(".holiday.jpg.{}.0.part", dead), kOwn},
                                                       {"b.jpg.xmp", kCompanion},
                                                       {"holiday.XMP", kCompanion},
                                                       {"a.jpg.modd", kCompanion},
                                                       {"a.aae", kCompanion},
                                                       {"b.jpg.MOFF", kCompanion}};
  for (const auto& [name, message] : cases) EXPECT_EQ(refusal("rename_asset", renaming(a, name)), message) << name;
  EXPECT_EQ(files_below(photos), untouched);

  // Like ours only in part, a name is the user's.
  call("rename_asset", renaming(a, "holiday.tmp.2024.jpg"));
  expect_catalog_matches_disk();
  EXPECT_THAT(files_below(photos),
              ElementsAre("b.jpg", "holiday.tmp.2024.AAE", "holiday.tmp.2024.jpg", "holiday.tmp.2024.jpg.xmp"));
}

// Another program may give a photo the name of our unfinished files after the scan: the clean-ups of the folders that
// a move or a copy writes into spare it, and remove only what is no asset.
TEST_F(FileCommands, TheCleanUpsBesideAMoveOrACopySpareAPhotoRenamedLikeOurFiles) {
  make_photo(photos / "trip/c.jpg");
  rescan();
  const int ended = run_in_a_process_that_dies();
  const std::string renamed = fmt::format("c.jpg.tmp.{}.1", ended);
  // Left by the same ended process as `renamed` seems to be, but with no row in the catalog. The
  // difference between the two names is only that one belongs to an asset.
  const Path left = photos / "trip" / fmt::format("d.jpg.tmp.{}.2", ended);
  fs::rename(photos / "trip/c.jpg", photos / "trip" / renamed);

  make_file(left, "half");
  call("move_assets", moving({a}, root, "trip"));
  EXPECT_THAT(files_below(photos / "trip"), ElementsAre("a.AAE", "a.jpg", "a.jpg.xmp", renamed));
  // The move's clean-up removed the first one, so the copy needs a new leftover to find.
  make_file(left, "half");
  call("save_image_crop",
       json_object("req", SaveCropRequest{.asset_id = a, .width = 0.5, .height = 1, .mode = "alongside"}));
  EXPECT_THAT(files_below(photos / "trip"), ElementsAre("a.AAE", "a.jpg", "a.jpg.xmp", "a_crop_1.jpg", renamed));
}

TEST_F(FileCommands, DeleteRemovesAllTracesAndReportsWhatItCouldNotReach) {
  const Path preview = make_file(cache_file_path(state().paths.cache, kPreviewsFolder, a));
  remove_file(photos / "b.jpg");
  // Repeated ids are handled once and the unknown one is not reported as failed. `b` cannot be
  // reached, so its row stays and the search below still finds it.
  EXPECT_EQ(answer("delete_assets", deleting({b, a, kUnknown, a, b})),
            fmt::format(R"({{"deleted_ids":[{}],"failed":["b.jpg: {}"]}})", a, kUnreachable));
  EXPECT_THAT(files_below(photos), IsEmpty());
  EXPECT_FALSE(path_exists(preview));
  EXPECT_FALSE(find_cached_preview(state().paths.cache, kThumbsFolder, a));
  EXPECT_THAT(search("jpg"), ElementsAre(b));
  // Only `a` had a position, so its deletion has to leave the position index empty.
  EXPECT_THAT(ids("SELECT asset_id FROM assets_gps_rtree"), IsEmpty());
  EXPECT_EQ(announcements(), 1);

  EXPECT_EQ(answer("delete_assets", deleting({})), R"({"deleted_ids":[],"failed":[]})");
  EXPECT_EQ(refusal("trash_asset", json_object("assetId", a)), "Asset nicht gefunden");
  EXPECT_EQ(announcements(), 1);
}

TEST_F(FileCommands, TheTrashGetsTheFilesUnlessTheyAreDeletedForGood) {
  const Path trash = user_data_folder().value() / "Trash";
  // Starts with an empty trash, so that the exact list below holds whatever was in it before.
  fs::remove_all(trash / "files");
  fs::remove_all(trash / "info");
  make_file(photos / "b.xmp");
  call("trash_asset", json_object("assetId", a));
  // As an array: the ids, `permanent`, `include_companions`.
  call("delete_assets", fmt::format(R"({{"req":[[{}],true,false]}})", b));
  // `b` was deleted for good and is not here; its companion was left out by the `false` and stays
  // in the photo folder.
  EXPECT_THAT(files_below(trash / "files"), ElementsAre("a.AAE", "a.jpg", "a.jpg.xmp"));
  EXPECT_EQ(read_file(trash / "files/a.jpg"), bytes_of_a);
  EXPECT_THAT(files_below(photos), ElementsAre("b.xmp"));
}

TEST_F(AcrossVolumes, WithoutATrashNothingIsDeletedInstead) {
  call("move_assets", moving({a}, target, ""));
  // Where the files cannot be trashed, the command has to fail and leave them in place. Deleting
  // them instead would lose what the user expected to get back.
  EXPECT_THAT(refusal("trash_asset", json_object("assetId", a)),
              StartsWith("a.jpg: Verschieben in den Papierkorb fehlgeschlagen: "));
  EXPECT_THAT(files_below(drive.path()), ElementsAre("a.AAE", "a.jpg", "a.jpg.xmp"));
  expect_catalog_matches_disk();
}

TEST_F(FileCommands, SharedCompanionsGoWithTheLastFileOfTheirStem) {
  make_photo(photos / "a.png");
  for (const char* name : {"a.xmp", "A.CR2", "b.xmp", "b.CR2"}) make_file(photos / name, name);
  rescan();
  call("delete_assets", deleting({a, b}));
  // `a.jpg.xmp` bears the full name of the deleted photo and goes with it. `a.AAE` and `a.xmp`
  // also belong to `a.png`, and `b.xmp` to `b.CR2`, so they stay. `A.CR2` has another stem, since
  // case counts.
  EXPECT_THAT(files_below(photos), ElementsAre("A.CR2", "a.AAE", "a.png", "a.xmp", "b.CR2", "b.xmp"));

  make_photo(photos / "a.jpeg", {.color = kGreen});
  rescan();
  // Both remaining files of the stem go in one call, and the second takes the shared companions
  // along.
  call("delete_assets", deleting({asset_at(root, "a.png"), asset_at(root, "a.jpeg")}));
  EXPECT_THAT(files_below(photos), ElementsAre("A.CR2", "b.CR2", "b.xmp"));
}

TEST_F(FileCommands, ACatalogFailureEndsADeletionAndIsAnnounced) {
  refuse_in_catalog("DELETE", a);
  EXPECT_EQ(refusal("delete_assets", deleting({a, b})), "no");
  // The files of `a` were gone before the catalog refused to drop the row. The failure ends the
  // command there, so `b` is never reached.
  EXPECT_THAT(files_below(photos), ElementsAre("b.jpg"));
  // The row of `a` could not be removed but is marked missing, so the catalog does not claim a
  // file that is gone. Because of that change the announcement is due despite the error.
  EXPECT_THAT(ids("SELECT id FROM assets WHERE is_missing = 0"), ElementsAre(b));
  EXPECT_EQ(announcements(), 1);
}

// The catalog has one connection for reading and one for writing. Each is locked in turn while the
// search runs, and a search that insisted on the held one would not come back.
TEST_F(FileCommands, DuplicatesAreFoundWhileEitherConnectionIsTaken) {
  make_file(photos / "copy.jpg", bytes_of_a);
  rescan();
  const auto search_while_holding = [&](Catalog& connection) {
    const auto held = connection.lock();
    return answer("find_duplicate_groups", json_object("kind", std::string("Burst")));
  };
  EXPECT_THAT(search_while_holding(state().catalog_read), StartsWith(R"([{"group_key":"exact-)"));
  EXPECT_THAT(search_while_holding(state().catalog_write), HasSubstr("copy.jpg"));
}

}  // namespace
}  // namespace grove
