#include "db/folder_nodes.h"
#include "support/test_catalog.h"
#include "support/testing.h"
#include "volumes/root_folders.h"
#include "volumes/root_guard.h"
#include "volumes/volume_sync.h"

namespace grove {
namespace {

class Roots : public testing::Test, public TestCatalog {
 protected:
  VolumeInfo volume(const std::string& name) { return {name, name, folder / name}; }

  Root link(const VolumeInfo& volume, const std::string& name = "Fotos", const RootSettings& settings = {}) {
    return link_root_location(db, {volume, "Fotos"}, name, settings);
  }

  Root add_mirror(RootId root, const std::string& name) {
    return insert_root_mirror(catalog, root, {volume(name), "Fotos"});
  }

  Root reread(const Root& root) { return get_root_folder(db, root.id).value(); }
};

TEST_F(Roots, FollowTheirDriveWhereverItIsMounted) {
  const Root root = link(volume("disk"));
  const VolumeInfo elsewhere{"disk", "Renamed", "/elsewhere"};
  EXPECT_FALSE(sync_volumes(catalog, {elsewhere, volume("disk"), volume("unused")}));

  EXPECT_TRUE(sync_volumes(catalog, {{"stranger", "", folder / "disk"}}));
  EXPECT_FALSE(reread(root).is_online);
  EXPECT_FALSE(sync_volumes(catalog, {}));

  EXPECT_TRUE(sync_volumes(catalog, {elsewhere}));
  EXPECT_TRUE(reread(root).is_online);
  EXPECT_EQ(reread(root).abs_path, "/elsewhere/Fotos");
  EXPECT_EQ(reread(root).volume_label, "Renamed");
  EXPECT_EQ(db.query_value<int>("SELECT COUNT(*) FROM volumes"), 1);
}

TEST_F(Roots, AShareMustBeMountedAndAnswer) {
  const VolumeInfo share{"unc://nas/photos", "NAS Photos", folder / "nas"};
  const Root root = link(share);
  const auto is_online_with = [&](const std::vector<VolumeInfo>& detected) {
    sync_volumes(catalog, detected);
    return reread(root).is_online;
  };
  EXPECT_FALSE(is_online_with({share}));
  create_folders(share.mount_path);
  EXPECT_FALSE(is_online_with({}));
  EXPECT_TRUE(is_online_with({share}));
}

TEST_F(Roots, MoveFromAnOldGuidIdentityUnlessTheNewOneIsKnown) {
  const Root first = link({R"(\\?\Volume{1}\)", "Old", folder / "disk/"});
  EXPECT_TRUE(sync_volumes(catalog, {volume("disk")}));
  EXPECT_EQ(reread(first).volume_uuid, "disk");
  EXPECT_TRUE(reread(first).mirrors.at(0).is_active);
  EXPECT_THAT(db.query_values<std::string>("SELECT volume_uuid FROM volumes"), ElementsAre("disk"));

  const Root second = link({R"(\\?\Volume{2}\)", "Old", folder / "disk", false});
  EXPECT_TRUE(sync_volumes(catalog, {volume("disk")}));
  EXPECT_EQ(reread(second).volume_uuid, second.volume_uuid);
  EXPECT_TRUE(reread(second).is_online);
}

TEST_F(Roots, AreServedFromTheFirstReachableMirror) {
  create_folders(folder / "primary/Fotos");
  create_folders(folder / "third/Fotos");
  const Root root = link(volume("primary"));
  add_mirror(root.id, "bare");
  add_mirror(root.id, "third");
  const auto active_with = [&](const std::vector<VolumeInfo>& detected) {
    EXPECT_TRUE(sync_volumes(catalog, detected));
    return reread(root).volume_uuid;
  };

  EXPECT_EQ(active_with({volume("bare"), volume("third")}), "third");
  EXPECT_EQ(active_with({volume("bare")}), "bare");
  EXPECT_EQ(active_with({}), "primary");
  EXPECT_EQ(active_with({volume("third")}), "third");
  EXPECT_EQ(active_with({volume("third"), volume("primary")}), "primary");
}

TEST_F(Roots, LinkingAgainChangesOnlyTheSettings) {
  const Root first = link(volume("disk"), "Fotos", {true, "off", {{"tmp"}}});
  EXPECT_THAT(failure_of([&] { ensure_root_writable(db, first.id); }), StartsWith("Aktion blockiert: "));
  EXPECT_THAT(update_root_settings(db, first.id, {true, "read", std::nullopt}).exclude_patterns, ElementsAre("tmp"));

  const Root again = link(volume("disk"), "Other", {false, "read_write", std::nullopt});
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.display_name, "Fotos");
  EXPECT_EQ(again.xmp_mode, "read_write");
  EXPECT_THAT(again.exclude_patterns, IsEmpty());
  EXPECT_EQ(again.mirrors.size(), 1);
  EXPECT_NO_THROW(ensure_root_writable(db, first.id));
}

TEST_F(Roots, RefuseWhatCannotBe) {
  const Root root = link(volume("a"), "Urlaub");
  const Root other = link(volume("b"));
  add_mirror(root.id, "backup");
  const RootId unknown(99);

  EXPECT_EQ(failure_of([&] { link(volume("backup")); }),
            "Dieser Ordner ist bereits als Spiegel-/Backup-Laufwerk mit „Urlaub“ verknüpft (keine Duplikate nötig).");
  EXPECT_EQ(failure_of([&] { add_mirror(root.id, "backup"); }),
            "Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.");
  EXPECT_EQ(failure_of([&] { add_mirror(other.id, "backup"); }),
            "Dieses Verzeichnis ist bereits mit dem Ordner „Urlaub“ verknüpft.");
  EXPECT_EQ(failure_of([&] { add_mirror(unknown, "backup"); }), "Verknüpfter Ordner nicht gefunden.");
  EXPECT_THAT(failure_of([&] { delete_root_mirror(catalog, other.mirrors[0].id); }), StartsWith("Das letzte "));
  EXPECT_EQ(failure_of([&] { delete_root_mirror(catalog, MirrorId(99)); }), "Spiegel-Eintrag nicht gefunden.");
  EXPECT_EQ(failure_of([&] { update_root_settings(db, unknown, {}); }), "Root-Ordner nicht gefunden");
  EXPECT_EQ(failure_of([&] { get_folder_nodes(db, unknown); }), "Root nicht gefunden");
  EXPECT_EQ(failure_of([&] { ensure_root_writable(db, unknown); }), "Verknüpfter Ordner nicht gefunden.");
}

TEST_F(Roots, TheOldestMirrorSucceedsARemovedPrimary) {
  const Root root = link(volume("a"));
  add_mirror(root.id, "b");
  add_mirror(root.id, "c");

  const Root after = delete_root_mirror(catalog, root.mirrors[0].id);
  EXPECT_EQ(after.volume_uuid, "b");
  EXPECT_TRUE(after.mirrors.at(0).is_primary);
  EXPECT_FALSE(after.mirrors.at(1).is_primary);
}

TEST_F(Roots, RemovalLeavesNoTraceAndSparesOtherRoots) {
  const RootId doomed = seed_root(db, "/doomed");
  const AssetId gone = seed_asset(db, doomed, "beach.jpg");
  const AssetId kept = seed_asset(db, seed_root(db, "/kept"), "beach.jpg");
  db.execute("INSERT INTO assets_gps_rtree SELECT id, 1, 1, 2, 2 FROM assets");
  db.execute("INSERT INTO persons (id, name, cover_face_id) VALUES (1, 'Only here', 1), (2, 'Both', 2)");
  db.execute(R"(INSERT INTO face_detections (id, asset_id, person_id, bbox_json)
                VALUES (1, ?1, 1, ''), (2, ?1, 2, ''), (3, ?2, 2, ''), (4, ?2, 2, ''))",
             {gone, kept});

  const RemovedContent removed = delete_root_folder(db, doomed);

  EXPECT_THAT(removed.assets, ElementsAre(gone));
  EXPECT_THAT(removed.faces, UnorderedElementsAre(FaceId(1), FaceId(2)));
  for (const char* ids :
       {"SELECT id FROM assets", "SELECT rowid FROM assets_fts('beach')", "SELECT asset_id FROM assets_gps_rtree"})
    EXPECT_THAT(db.query_values<AssetId>(ids), ElementsAre(kept)) << ids;
  EXPECT_THAT(db.query_values<std::string>("SELECT name || cover_face_id FROM persons"), ElementsAre("Both3"));
}

TEST_F(Roots, ListTheFoldersThatHoldVisibleAssets) {
  const RootId root = seed_root(db, "/fotos");
  for (const char* path : {"2020/winter/a.jpg", "2020/Winter/a.jpg", "2020/sommer/a.jpg", "2020/sommer/b.jpg", "a.jpg"})
    seed_asset(db, root, path);
  db.execute("UPDATE assets SET is_missing = 1 WHERE id = ?1", {seed_asset(db, root, "gone/a.jpg")});
  db.execute("UPDATE assets SET is_archived = 1 WHERE id = ?1", {seed_asset(db, root, "b.jpg")});

  std::vector<std::string> nodes;
  for (const FolderNode& node : get_folder_nodes(db, root))
    nodes.push_back(fmt::format("{}|{}|{}", node.rel_dir, node.name, node.asset_count));
  EXPECT_THAT(nodes, ElementsAre("|Fotos|1", "2020/sommer|sommer|2", "2020/Winter|Winter|1", "2020/winter|winter|1"));
}

}  // namespace
}  // namespace grove
