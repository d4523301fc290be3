/*
 * Checks how linked folders live through drives that vanish, return elsewhere or are replaced by a
 * mirror, and how roots are added, scanned and removed. Drives are simulated by `mounts`, which
 * ties a path to a uuid, while their files are ordinary folders under `base` that a test renames
 * to unplug them. `sync` or `restart` makes the app look at the mounts again, and scans run in the
 * background, so results are read after `rescan` or `wait_for_scan`.
 */
#include "db/cache_paths.h"
#include "support/app/test_app.h"
#include "support/test_media.h"

namespace grove {
namespace {

class RootCommands : public testing::Test, public TestApp {
 protected:
  Root only_root() { return from_json<std::vector<Root>>(call("list_root_folders")).at(0); }
  // True if the mounts differ from what the app last saw; a first call with nothing changed
  // answers false.
  bool sync() { return from_json<bool>(call("sync_volumes_if_changed")); }

  /// Leaves the empty mount point behind, as the system does.
  void unplug(const Path& mount_path, const Path& shelf) {
    // The files move to `shelf`, from where a test can plug them in again. The empty folder left
    // behind means that an existing path does not prove the drive is there.
    mounts.unmount(mount_path);
    rename_replacing(mount_path, shelf);
    create_folders(mount_path);
  }

  const Path base = resolve_path(folder.path());
};

TEST_F(RootCommands, ALibraryFollowsItsDriveAndItsMirror) {
  make_photo(base / "usb/a.jpg");
  // Mounted before it is linked, so the root can be recognised later by the uuid and not just by
  // its path.
  mounts.mount({.mount_path = base / "usb", .uuid = "usb"});
  const RootId root = link_folder(base / "usb");
  EXPECT_FALSE(sync());

  unplug(base / "usb", base / "usb2");
  EXPECT_TRUE(sync());
  rescan();
  EXPECT_FALSE(only_root().is_online);
  // The rescan met an empty mount point. The photo must stay in the catalog, because its drive is
  // away and the file was not deleted.
  EXPECT_EQ(only_root().asset_count, 1);

  make_photo(base / "backup/a.jpg");
  call("add_root_mirror", json_object("rootId", root, "path", base / "backup"));
  EXPECT_EQ(only_root().abs_path, base / "backup");
  // The mirror holds the same relative path, so its photo is the known one and not a new one.
  EXPECT_EQ(rescan().indexed_new, 0);

  // The drive returns under another path with the same uuid. After the restart it takes precedence
  // over the mirror, although that folder still exists.
  mounts.mount({.mount_path = base / "usb2", .uuid = "usb"});
  restart();
  EXPECT_EQ(only_root().abs_path, base / "usb2");
  EXPECT_EQ(only_root().asset_count, 1);
}

TEST_F(RootCommands, AMoveThatWaitedForItsDriveEndsWhenTheDriveIsBack) {
  make_photo(base / "usb/a.jpg");
  mounts.mount({.mount_path = base / "usb", .uuid = "usb"});
  const RootId source = link_folder(base / "usb");
  create_folders(base / "home");
  const RootId target = link_folder(base / "home");
  const AssetId id = asset_at(source, "a.jpg");
  // Killed after the copy had taken its name.
  make_file(base / "home/a.jpg", read_file(base / "usb/a.jpg"));
  // Writes the record of an unfinished move by hand: key `moving:` plus the asset id, with both
  // paths and the target root. The asset's row still belongs to the source, and both files exist.
  catalog().lock()->execute(R"(
    INSERT INTO app_meta (key, value) VALUES ('moving:' || ?1, json_object('asset', ?1, 'from', ?2, 'to', ?3,
      'root_id', ?4, 'rel_path', 'a.jpg', 'newest_before', ?1)))",
                            {id, (base / "usb/a.jpg").native(), (base / "home/a.jpg").native(), target});

  unplug(base / "usb", base / "shelf");
  restart();
  // With the drive away the move cannot be finished. Until then the copy in the target must not be
  // indexed as a second photo.
  EXPECT_EQ(rescan().indexed_new, 0);
  EXPECT_EQ(asset_at(source, "a.jpg"), id);

  // The empty mount point has to go before the shelved folder can take its name.
  std::filesystem::remove(base / "usb");
  rename_replacing(base / "shelf", base / "usb");
  mounts.mount({.mount_path = base / "usb", .uuid = "usb"});
  EXPECT_TRUE(sync());
  // The sync has completed the move: the asset keeps its id under the target, and the file on the
  // drive is gone.
  EXPECT_EQ(asset_at(target, "a.jpg"), id);
  EXPECT_THAT(files_below(base / "usb"), IsEmpty());
  EXPECT_EQ(rescan().indexed_new, 0);
}

TEST_F(RootCommands, ABatchLinksWhatItCan) {
  make_photo(base / "Fotos/a.jpg");
  // A blank entry, a missing folder, a valid one with spaces and a trailing slash, and a file. The
  // valid one is trimmed and linked; the missing folder and the file each give an error with the
  // path as it was passed, and the blank one gives none.
  const std::vector<std::string> paths{" ", base / "absent", fmt::format(" {}/Fotos/ ", base.native()),
                                       base / "Fotos/a.jpg"};

  const JsonValue result = call("add_root_folders_batch",
                                json_object("req", json_object("paths", paths, "read_only", true, "xmp_mode", "off")));

  EXPECT_EQ(from_json<std::vector<Root>>(result["added"]).at(0).display_name, "Fotos");
  EXPECT_THAT(from_json<std::vector<std::string>>(result["errors"]),
              ElementsAre("Verzeichnis existiert nicht: " + paths[1], "Verzeichnis existiert nicht: " + paths[3]));
  EXPECT_EQ(wait_for_scan().indexed_new, 1);
}

TEST_F(RootCommands, StartUpIndexesOnlyRootsThatNeverWere) {
  link_folder(base / "done");
  const RootId interrupted = link_folder(base / "interrupted");
  // A null scan time marks a root whose first scan never finished, which is what start-up looks
  // for.
  catalog().lock()->execute("UPDATE root_folders SET last_scanned_at = NULL WHERE id = ?1", {interrupted});

  restart();

  EXPECT_EQ(wait_for_scan().roots_total, 1);
  call("trigger_scan", json_object("rootId", 99));
  // The unknown root 99 causes no failure and leaves the total at 1; it does not turn into a scan
  // of both roots.
  EXPECT_EQ(wait_for_scan().roots_total, 1);
  EXPECT_EQ(rescan().roots_total, 2);
}

TEST_F(RootCommands, RemovingARootClearsItsCacheAndKeepsItsFiles) {
  const Path photo = make_photo(base / "Fotos/a.jpg");
  const RootId root = link_folder(base / "Fotos");
  const Path cache = data_folder() / "cache";
  // Adds a preview beside the thumbnail made by the scan, so two cache folders have something to
  // clear.
  make_file(cache_file_path(cache, kPreviewsFolder, asset_at(root, "a.jpg")));
  ASSERT_EQ(files_below(cache).size(), 2);

  call("remove_root_folder", json_object("id", root));

  // The cache is emptied after the command has answered, so its state is polled.
  wait_until([&] { return files_below(cache).empty(); });
  EXPECT_THAT(call("list_root_folders").elements(), IsEmpty());
  EXPECT_TRUE(is_file(photo));
}

TEST(RootCommandsDuringAScan, QueriesAndRatingsAnswerWhileAFileIsProbed) {
  const TemporaryFolder folder;
  const Path probing = folder / "probing";
  const StandInTool slow_probe("ffprobe",
                               fmt::format("touch '{0}'; while [ -e '{0}' ]; do sleep 0.02; done", probing.native()));
  TestApp app;
  make_photo(folder / "Fotos/a.jpg");
  const RootId root = app.link_folder(folder / "Fotos");
  make_file(folder / "Stuck/clip.mp4", "video");
  app.call("add_root_folder",
           json_object("req", json_object("path", folder / "Stuck", "read_only", true, "xmp_mode", "off")));
  wait_until([&] { return path_exists(probing); });

  // A rating has to write to the catalog, so it would hang here if the scan held the write
  // connection while it waits for the tool.
  app.call("set_asset_rating", json_object("assetId", app.asset_at(root, "a.jpg"), "rating", 4));
  EXPECT_EQ(app.call("get_folder_nodes", json_object("rootId", root)).elements().size(), 1);

  // Still 0 files scanned, so the answers above did come during the probe and not after it.
  EXPECT_EQ(from_json<int>(app.call("get_scan_progress")["scanned_files"]), 0);
  // Releases the tool first; waiting for the scan before that would never end.
  remove_file(probing);
  app.wait_for_scan();
}

}  // namespace
}  // namespace grove
