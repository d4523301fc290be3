#include "db/connection.h"
#include "driver.h"
#include "organise/edited_copy.h"
#include "support/test_media.h"

namespace grove {
namespace {

constexpr Epoch kTakenAt = 978'350'400;

// Killed after the copy took its name and before its row was written, the next start still makes it a crop.
TEST(InterruptedCrop, TheCopyEntersTheLibraryAsACropAtTheNextStart) {
  // The copy's own sync comes before its rename, its folder's after it.
  const auto dying = Driver::killed_by_strace("fsync:signal=SIGKILL:when=2");
  if (!dying) GTEST_SKIP() << "There is no strace";
  const TemporaryFolder folder;
  const ScopedVariable data_folder("TOLVEK_DATA_DIR", folder / "data");
  const Path photos = folder / "photos";
  // Without a date of its own, the photo is dated by its file; the copy is not.
  set_modified_time(make_photo(photos / "a.jpg", {.camera_model = "Pinhole"}), {kTakenAt});
  {
    Driver driver;
    driver.call("add_root_folders_batch", link_request({photos}));
    driver.scan();
  }
  const SaveCropRequest request{.asset_id = AssetId(1), .width = 0.5, .height = 1, .mode = "alongside"};
  {
    Driver driver(*dying);
    driver.send("save_image_crop", json_object("req", request));
    ASSERT_NE(driver.close(), 0);
  }
  ASSERT_TRUE(is_file(photos / "a_crop_1.jpg"));
  const auto crops = [&] {
    CatalogConnection db = open_read_connection(folder / "data/catalog.sqlite", {});
    return db.query_values<std::string>(R"(
      SELECT a.is_crop || ' ' || a.taken_at_epoch || ' ' || m.width || ' ' || m.camera_model
      FROM assets a JOIN media_meta m ON m.asset_id = a.id WHERE a.rel_path = 'a_crop_1.jpg')");
  };
  // The watcher may have seen it, but the save had not come to its row.
  ASSERT_THAT(crops(), testing::Each(testing::StartsWith("0 ")));

  Driver driver;
  driver.scan();
  EXPECT_EQ(driver.close(), 0);
  EXPECT_EQ(crops(), std::vector<std::string>{fmt::format("1 {} 32 Pinhole", kTakenAt)});
}

}  // namespace
}  // namespace grove
