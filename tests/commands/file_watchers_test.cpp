/*
 * Changes real files under linked root folders and checks that the catalog follows, with the same
 * asset ids wherever a file was only moved. The watchers work on their own time, so tests poll:
 * they wait for an exact list of paths, or for a barrier photo written after the changes. A
 * barrier matters most where nothing should happen, since a list that already matches proves
 * nothing by itself.
 */
#include "commands/app_state.h"
#include "db/cache_paths.h"
#include "support/app/test_app.h"
#include "support/test_media.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

struct FileWatchers : testing::Test, TestApp {
  FileWatchers() : TestApp(Watchers::heard) {}

  const Path photos = folder / "photos";
  int barriers = 0;

  /// The present assets that have their thumbnail.
  Names listed() {
    // Barrier photos are filtered out, so catch_up never disturbs an expected list. Expected names
    // must be written in rel_path order, with "A.jpg" before "a.jpg".
    return catalog().lock()->query_values<std::string>(R"(
      SELECT rel_path FROM assets WHERE is_missing = 0 AND thumb_ready = 1 AND file_name NOT LIKE 'barrier%'
      ORDER BY rel_path)");
  }

  void wait_for(const Names& names) {
    wait_until([&] { return listed() == names; });
  }

  /// Waits until all that has happened in `root_folder` so far has been dealt with.
  void catch_up(const Path& root_folder) {
    // The counter gives each barrier a new name, so the row of an earlier one cannot end the wait.
    const std::string name = fmt::format("barrier{}.jpg", ++barriers);
    make_photo(root_folder / name, {.camera_model = name});
    const char* kStored = "SELECT 1 FROM assets WHERE file_name = ?1 AND thumb_ready = 1";
    wait_until([&] { return catalog().lock()->query_value<bool>(kStored, {name}).has_value(); });
  }

  // The text lands unescaped after FROM, so it may carry a WHERE clause.
  std::int64_t count(std::string_view rows) {
    return catalog().lock()->query_value<std::int64_t>(fmt::format("SELECT COUNT(*) FROM {}", rows)).value();
  }

  // Clear events before the change in question, or an older announcement ends the wait at once.
  void wait_for_announcement() {
    wait_until([&] { return events.count("library-updated") > 0; });
  }
};

TEST_F(FileWatchers, FollowAFileFromItsBirthToItsReturn) {
  const RootId root = link_folder(photos);
  const Path file = make_photo(photos / "2024/new/a.jpg");
  // Differs from a.jpg only in case; a file system that folds case would keep one file and the
  // wait could not succeed.
  make_photo(photos / "2024/new/A.jpg", {.color = kBlue});
  wait_for({"2024/new/A.jpg", "2024/new/a.jpg"});
  const AssetId id = asset_at(root, "2024/new/a.jpg");

  // Planted by hand, so that its disappearance shows that an edit drops the cached preview.
  const Path preview = make_photo(cache_file_path(state().paths.cache, kPreviewsFolder, id));
  const Path thumbnail = cache_file_path(state().paths.cache, kThumbsFolder, id);
  const std::string old_thumbnail = read_file(thumbnail);
  make_photo(file, {.width = 200, .color = kGreen, .camera_model = "Edited"});
  catch_up(photos);
  // The row may still have thumb_ready from before the edit, so only changed bytes prove a new
  // thumbnail.
  wait_until([&] { return read_file(thumbnail) != old_thumbnail; });
  EXPECT_FALSE(path_exists(preview));

  fs::rename(file, folder / "aside.jpg");
  wait_for({"2024/new/A.jpg"});
  // Lets the departure be dealt with before events are cleared, so the announcement awaited below
  // belongs to the return.
  catch_up(photos);
  events.clear();
  fs::rename(folder / "aside.jpg", file);
  wait_for({"2024/new/A.jpg", "2024/new/a.jpg"});
  wait_for_announcement();
  EXPECT_EQ(asset_at(root, "2024/new/a.jpg"), id);

  fs::rename(photos / "2024", folder / "2024");
  wait_for({});
}

TEST_F(FileWatchers, RenamesKeepTheirAssetsEvenInAChainOfTwins) {
  // "trip 2" begins with "trip", so renaming the folder "trip" must not carry it along by a bare
  // prefix match.
  for (const char* name : {"trip/1.jpg", "trip/2.jpg", "trip 2/1.jpg"}) make_photo(photos / name);
  const RootId root = link_folder(photos);
  const AssetId first = asset_at(root, "trip/1.jpg");
  const AssetId second = asset_at(root, "trip/2.jpg");

  // 2 moves to 3 first to free its name; the other order would overwrite a photo. The first asset
  // goes trip/1, trip/2, journey/2 and the second trip/2, trip/3, journey/3.
  fs::rename(photos / "trip/2.jpg", photos / "trip/3.jpg");
  fs::rename(photos / "trip/1.jpg", photos / "trip/2.jpg");
  fs::rename(photos / "trip", photos / "journey");
  wait_for({"journey/2.jpg", "journey/3.jpg", "trip 2/1.jpg"});
  EXPECT_EQ(asset_at(root, "journey/2.jpg"), first);
  EXPECT_EQ(asset_at(root, "journey/3.jpg"), second);
  EXPECT_EQ(count("assets_fts WHERE assets_fts MATCH 'journey'"), 2);
  EXPECT_EQ(count("assets_fts WHERE assets_fts MATCH 'trip'"), 1);
  EXPECT_EQ(count("assets WHERE rel_dir = 'journey' AND file_name = '3.jpg'"), 1);

  fs::rename(photos / "journey/2.jpg", photos / "journey/2.txt");
  fs::rename(photos / "trip 2", photos / ".git");
  wait_for({"journey/3.jpg"});
}

TEST_F(FileWatchers, RenumberingAfterACullKeepsEveryAsset) {
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) make_photo(photos / name, {.camera_model = name});
  const RootId root = link_folder(photos);
  const auto assets_at = [&](const char* first, const char* second, const char* third) {
    return std::vector{asset_at(root, first), asset_at(root, second), asset_at(root, third)};
  };
  const auto assets = assets_at("1.jpg", "2.jpg", "3.jpg");

  fs::rename(photos / "1.jpg", folder / "culled.jpg");
  wait_for({"2.jpg", "3.jpg"});
  // Takes the name last held by the culled asset, which is missing but must keep its identity for
  // the return as back.jpg.
  fs::rename(photos / "2.jpg", photos / "1.jpg");
  fs::rename(photos / "3.jpg", photos / "2.jpg");
  wait_for({"1.jpg", "2.jpg"});
  fs::rename(folder / "culled.jpg", photos / "back.jpg");
  wait_for({"1.jpg", "2.jpg", "back.jpg"});
  EXPECT_EQ(assets_at("back.jpg", "1.jpg", "2.jpg"), assets);
  // Only the asset now named 1.jpg may match; back.jpg must have lost its old name in the search
  // index.
  EXPECT_EQ(count("assets_fts WHERE assets_fts MATCH 'file_name : 1'"), 1);
}

TEST_F(FileWatchers, AMoveToAnotherRootKeepsTheAsset) {
  make_photo(photos / "a.jpg");
  const AssetId id = asset_at(link_folder(photos), "a.jpg");
  const RootId other = link_folder(folder / "other");

  fs::rename(photos / "a.jpg", folder / "other/b.jpg");
  wait_for({"b.jpg"});
  // The list shows no root, so this lookup is what proves that the asset changed roots.
  EXPECT_EQ(asset_at(other, "b.jpg"), id);
}

TEST_F(FileWatchers, LeaveOutWhatAScanWouldAndFollowChangedPatterns) {
  // The pattern is upper case while the names have "übrig" and "Übrig", so matching must ignore
  // case beyond ASCII.
  const RootId root = link_folder(photos, {.exclude_patterns = {"ÜBRIG"}});
  for (const char* name : {"@eaDir/a.jpg", "x/übrig/a.jpg", "x/a-Übrig.jpg", "bad\xFF/a.jpg", "kept\\.jpg"})
    make_photo(photos / name);
  fs::create_symlink(photos / "kept\\.jpg", photos / "link.jpg");
  catch_up(photos);
  wait_for({"kept\\.jpg"});

  call("update_root_folder", json_object("req", json_object("id", root, "read_only", false, "xmp_mode", "off",
                                                            "exclude_patterns", Names{"raw"})));
  // Made before übrig.jpg, whose arrival ends the wait, so a wrongly accepted raw.jpg has its
  // chance to show up.
  make_photo(photos / "raw.jpg");
  make_photo(photos / "übrig.jpg");
  wait_for({"kept\\.jpg", "übrig.jpg"});
}

TEST_F(FileWatchers, OnlyAFileThatIsGoneFromAMountedVolumeIsMissing) {
  const Path drive = folder / "drive";
  mounts.mount({.mount_path = drive, .uuid = "stick"});
  make_photo(drive / "unplugged.jpg", {.color = kRed});
  make_photo(photos / "unreadable.jpg");
  link_folder(drive);
  link_folder(photos);

  // Unmounting comes before the removal, so the file vanishes while its volume is away and must
  // stay listed.
  mounts.unmount(drive);
  fs::remove(drive / "unplugged.jpg");
  // A link to itself fails like a file without access, and does so for the superuser too.
  fs::create_symlink("unreadable.jpg", folder / "loop");
  // The relative target resolves beside the link, so it becomes a loop only under this name.
  // Renaming over the photo leaves no moment in which the name is absent.
  fs::rename(folder / "loop", photos / "unreadable.jpg");
  catch_up(photos);
  EXPECT_THAT(listed(), ElementsAre("unplugged.jpg", "unreadable.jpg"));
}

TEST_F(FileWatchers, StartWithTheProgramAndScanAfterAnOverflow) {
  const RootId root = link_folder(photos);
  make_photo(photos / "unseen.jpg");
  restart();
  catch_up(photos);
  // Touches rows but no files, so no file event can undo it; the list fills again only if the
  // overflow sent below leads to a scan.
  catalog().lock()->execute("UPDATE assets SET is_missing = 1");

  const auto watched = state().watcher.watchers.lock()->at(root).root;
  state().watcher.channel.send({watched, {FolderChange::Kind::overflow}});
  wait_for({"unseen.jpg"});
}

}  // namespace
}  // namespace grove
