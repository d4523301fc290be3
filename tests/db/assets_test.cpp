/*
 * Checks how assets are read, one at a time with full detail or as a list, and how an asset is
 * moved to another place. Each test starts from one seeded asset, changes its rows by SQL or puts
 * files on disk, and compares what the read functions then return. The detail looks at the disk
 * for the file, thumbnail and preview, so several tests read the same asset before and after a
 * file appears.
 */
#include "db/assets.h"

#include "db/asset_paths.h"
#include "db/cache_paths.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

// TestCatalog is a base, so db and folder exist before the members are initialized. root must stay
// declared above id, whose initializer uses it.
struct Assets : testing::Test, TestCatalog {
  RootId root = seed_root(db, folder / "Fotos");
  AssetId id = seed_asset(db, root, "2020/a.jpg");
};

TEST_F(Assets, EveryColumnReachesItsKey) {
  // The root's rel_path '.' adds nothing to the path, so '/mnt/usb' and '2020/a.jpg' join directly
  // in abs_path. The 2 in is_favorite must come out as true, and stack_count is 1 because no other
  // asset is in stack 9.
  db.execute_batch(R"(
    UPDATE volumes SET last_mount_path = '/mnt/usb', is_online = 0;
    UPDATE root_folders SET rel_path = '.', read_only = 1;
    INSERT INTO stacks VALUES (9, 'burst', 1);
    UPDATE assets SET rating = 4, color_label = 'red', pick_flag = 'pick', is_favorite = 2, is_crop = 1, stack_id = 9,
      file_size = 77, file_hash_partial = 'ab';
    UPDATE media_meta SET duration_sec = 1.5, video_codec = 'h264', audio_codec = 'aac', container_format = 'mov',
      is_interlaced = 1, camera_make = 'Make', camera_model = 'Model', lens_model = 'Lens', iso = 200, aperture = 'f/2',
      shutter_speed = '1/60s', focal_length = '35mm', lat = 47.5, lon = -8.25;)");

  EXPECT_EQ(to_json(fetch_asset_detail(catalog, id)),
            R"({"item":{"id":1,"root_id":1,"rel_path":"2020/a.jpg","file_name":"a.jpg",)"
            R"("abs_path":"/mnt/usb/2020/a.jpg","media_type":"image","format_tag":"JPG","is_legacy_video":false,)"
            R"("taken_at_epoch":1600000000,"width":40,"height":30,"duration_sec":1.5,"rating":4,"color_label":"red",)"
            R"("pick_flag":"pick","is_favorite":true,"is_archived":false,"is_crop":true,"is_online":false,)"
            R"("read_only":true,"thumb_path":null,"stack_id":9,"stack_count":1,"stack_type":"burst"},)"
            R"("file_size":77,"file_hash_partial":"ab","date_source":"filesystem","video_codec":"h264",)"
            R"("audio_codec":"aac","container_format":"mov","is_interlaced":true,"camera_make":"Make",)"
            R"("camera_model":"Model","lens_model":"Lens","iso":200,"aperture":"f/2","shutter_speed":"1/60s",)"
            R"("focal_length":"35mm","lat":47.5,"lon":-8.25,"preview_path":null})");
}

TEST_F(Assets, AMissingAssetWithoutMetadataIsFoundButAnUnknownIdIsNot) {
  // With no media_meta row left, the detail must still be found, with a width of 0. Being marked
  // missing does not hide it either; only an id without an asset gives an empty result.
  db.execute_batch("UPDATE assets SET is_missing = 1; DELETE FROM media_meta");
  EXPECT_EQ(fetch_asset_detail(db, id).value().item.width, 0);
  EXPECT_FALSE(fetch_asset_detail(db, AssetId(99)));
}

TEST_F(Assets, OnlineNeedsBothTheVolumeAndTheFile) {
  const auto is_online = [&] { return fetch_asset_detail(catalog, id).value().item.is_online; };
  // Seeding writes only rows, so the asset is offline until its file is made. The last check keeps
  // that file and takes just the volume away.
  EXPECT_FALSE(is_online());
  make_file(folder / "Fotos/2020/a.jpg");
  EXPECT_TRUE(is_online());
  db.execute("UPDATE volumes SET is_online = 0");
  EXPECT_FALSE(is_online());
}

TEST_F(Assets, AListComputesTheThumbnailPathAndTheDetailLooksForIt) {
  db.execute("UPDATE assets SET thumb_ready = 1");
  Path thumb = cache_file_path(db.cache_folder(), kThumbsFolder, id);
  // No thumbnail file exists yet: the list trusts thumb_ready and gives the computed path, while
  // the detail finds nothing on disk and leaves it empty.
  EXPECT_EQ(select_assets(db, "").at(0).thumb_path, thumb);
  EXPECT_FALSE(fetch_asset_detail(db, id)->item.thumb_path);

  // replace_extension changes thumb itself, so the next check expects the webp path.
  make_file(thumb.replace_extension("webp"));
  EXPECT_EQ(fetch_asset_detail(db, id)->item.thumb_path, thumb);
  EXPECT_FALSE(fetch_asset_detail(db, id)->preview_path);
  const Path preview = make_file(cache_file_path(db.cache_folder(), kPreviewsFolder, id));
  EXPECT_EQ(fetch_asset_detail(db, id)->preview_path, preview);
}

TEST_F(Assets, AListKeepsTheOrderOfItsIdsAndSkipsARowThatFailsTheDetail) {
  const AssetId damaged = seed_asset(db, root, "b.jpg");
  const AssetId last = seed_asset(db, root, "c.jpg");
  // 1 << 40 is 1,099,511,627,776, too large for a 32-bit rating, so this row cannot be read.
  db.execute("UPDATE assets SET rating = 1 << 40 WHERE id = ?1", {damaged});

  // The newest id is asked for first, so sorting by id would fail here. The damaged row and the
  // unknown 99 drop out without stopping the list, whereas the detail of the damaged row throws
  // and names the column.
  EXPECT_THAT(select_assets_by_id(db, std::vector{last, damaged, AssetId(99), id}),
              ElementsAre(testing::Field(&Asset::id, last), testing::Field(&Asset::id, id)));
  EXPECT_THAT(failure_of([&] { fetch_asset_detail(db, damaged); }), HasSubstr("rating"));
}

TEST_F(Assets, APlaceIsStoredWhateverPartOfItChangesAndTheIndexesFollow) {
  const RootId other = seed_root(db, folder / "Handy");
  const auto found = [&](RootId in, const char* rel_dir) {
    // INDEXED BY makes SQLite refuse the query rather than use another index, so a hit proves that
    // this index holds the new place. The is_missing condition also shows that the update clears
    // the mark.
    return db.query_values<AssetId>(
        "SELECT id FROM assets INDEXED BY idx_assets_root_dir_taken WHERE root_id = ?1 AND rel_dir = ?2 AND "
        "is_missing = 0",
        {in, rel_dir});
  };
  // Each case starts from the place the one before left. In turn they change the name, the folder
  // and the root, then nothing but the missing mark, and finally everything at once, into the
  // root's top folder with an empty rel_dir.
  const struct {
    bool missing_before;
    AssetPlace place;
  } cases[] = {
      {false, {root, "2020/b.jpg", "2020", "b.jpg"}},
      {false, {root, "2021/b.jpg", "2021", "b.jpg"}},
      {false, {other, "2021/b.jpg", "2021", "b.jpg"}},
      {true, {other, "2021/b.jpg", "2021", "b.jpg"}},
      {true, {root, "c.jpg", "", "c.jpg"}},
  };
  for (const auto& [missing_before, place] : cases) {
    db.execute("UPDATE assets SET is_missing = ?1 WHERE id = ?2", {missing_before, id});
    update_asset_path_tx(db, id, place);
    const Asset stored = fetch_asset_detail(db, id)->item;
    EXPECT_EQ(std::tie(stored.root_id, stored.rel_path, stored.file_name),
              std::tie(place.root_id, place.rel_path, place.file_name));
    EXPECT_THAT(found(place.root_id, place.rel_dir.c_str()), ElementsAre(id)) << place.rel_path;
    // The first letter is a whole search word, as the tokenizer splits "b.jpg" at the dot into "b"
    // and "jpg".
    EXPECT_THAT(db.query_values<AssetId>("SELECT rowid FROM assets_fts(?1)", {place.file_name.substr(0, 1)}),
                ElementsAre(id));
  }
  // Reports index entries that no longer match their rows, which the lookups by the new place
  // would not notice.
  EXPECT_EQ(db.query_value<std::string>("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace grove
