#include "db/stacks.h"

#include <limits>

#include "support/small_library.h"

namespace grove {
namespace {

struct Stacks : SmallLibrary {
  AssetId photo(const std::string& path, Epoch taken_at, std::optional<std::string> camera = "R5") {
    const AssetId id = seed_asset(db, root, path, {.taken_at = taken_at});
    db.execute("UPDATE media_meta SET camera_model = ?1 WHERE asset_id = ?2", {camera, id});
    return id;
  }

  AssetId video(const std::string& path) { return seed_asset(db, root, path, {.taken_at = 0, .media_type = "video"}); }

  /// Each stack as its type and its members' names, with a star at the cover.
  std::vector<std::string> stacks() {
    return db.query_rows("SELECT id, stack_type, cover_asset_id FROM stacks", {}, [&](const Row& row) {
      auto line = row.get<std::string>(1);
      for (const Asset& member : get_stack_members(db, row.get<StackId>(0)))
        line += (member.id == row.get<AssetId>(2) ? " *" : " ") + member.file_name;
      return line;
    });
  }
};

TEST_F(Stacks, APhotoAndAVideoOfOneStemInOneFolderAreALivePhoto) {
  video("a/ÄB.1.mov");
  photo("a/äb.1.heic", 20);
  photo("a/äb.1.jpg", 10);
  photo("a/äb.2.jpg", 11);
  photo("a/äb.2.png", 12);
  photo("b/äb.1.jpg", 10);
  seed_asset(db, seed_root(db, folder / "other"), "b/äb.1.mov", {.media_type = "video"});
  alter(video("1.mov"), "is_missing = 1");

  EXPECT_EQ(to_json(rebuild_stacks(db, 2)), R"({"live_photo_stacks":1,"burst_stacks":0,"total_stacked_assets":3})");
  EXPECT_THAT(stacks(), ElementsAre("live_photo äb.1.heic *äb.1.jpg ÄB.1.mov"));
}

TEST_F(Stacks, ABurstIsThreePhotosOfOneCameraEachCloseToTheNext) {
  struct Shot {
    Epoch at;
    std::optional<std::string> camera = "R5";
  };
  const std::vector<Shot> folders[] = {
      {{4}, {0}, {2}, {7}},
      {{0}, {3}, {4}},
      {{0, std::nullopt}, {0, std::nullopt}, {0, std::nullopt}},
      {{0}, {1, "Z6"}, {1}, {2}},
      {{0, "Z6"}, {1}, {1}, {2}},
      {{std::numeric_limits<Epoch>::min()}, {std::numeric_limits<Epoch>::max()}, {std::numeric_limits<Epoch>::max()}},
  };
  for (char name = 'a'; const auto& shots : folders) {
    for (int number = 0; const Shot& shot : shots)
      photo(fmt::format("{0}/{0}{1}", name, number++), shot.at, shot.camera);
    ++name;
  }
  alter(photo("a/crop", 1, "Z6"), "is_crop = 1");

  EXPECT_EQ(rebuild_stacks(db, 2).total_stacked_assets, 6);
  EXPECT_THAT(stacks(), ElementsAre("burst a0 *a1 a2", "burst *e1 e2 e3"));
  EXPECT_EQ(rebuild_stacks(db, 0).burst_stacks, 0);
}

TEST_F(Stacks, ARebuildReplacesAllStacksOrNone) {
  const AssetId clip = video("1.mov");
  rebuild_stacks(db, 2);
  alter(clip, "is_missing = 1");
  video("2.mov");

  break_on("INSERT ON stacks");
  EXPECT_EQ(failure_of([&] { rebuild_stacks(db, 2); }), "kaputt");
  EXPECT_THAT(stacks(), ElementsAre("live_photo *1.jpg"));

  db.execute("DROP TRIGGER broken");
  rebuild_stacks(db, 2);
  EXPECT_THAT(stacks(), ElementsAre("live_photo *2.jpg 2.mov"));
  EXPECT_EQ(stored(clip, "stack_id"), "NULL");
}

}  // namespace
}  // namespace grove
