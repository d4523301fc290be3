#include <set>

#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "xmp/sidecar_file.h"

namespace grove {
namespace {

TEST(SidecarCommands, AnImportIsCountedAndAnnounced) {
  TestApp app;
  const Path photo = make_photo(app.folder / "photos/a.jpg");
  const RootId root = app.link_folder(photo.parent_path(), {.xmp_mode = "read"});
  EXPECT_EQ(to_json(app.call("import_xmp_sidecars", json_object("rootId", root))), "0");

  write_sidecar_file(photo, {.rating = 2});
  app.events.clear();
  EXPECT_EQ(to_json(app.call("import_xmp_sidecars", json_object("rootId", root))), "1");
  EXPECT_EQ(app.catalog().lock()->query_value<int>("SELECT rating FROM assets"), 2);
  EXPECT_GE(app.events.count("library-updated"), 1);
}

// An import stores its tags in steps: a rating given meanwhile waits for a step at most, never for the whole import.
TEST(SidecarCommands, ARatingDoesNotWaitForAnImport) {
  TestApp app;
  const Path photos = app.folder / "photos";
  const RootId root = app.link_folder(photos, {.xmp_mode = "read"});
  const AssetId rated = seed_asset(*app.catalog().lock(), root, "rated.jpg");
  for (int photo = 0; photo < 200; ++photo) {
    const std::string name = fmt::format("{}.jpg", photo);
    SidecarData data;
    for (int path = 0; path < 40; ++path) {
      data.tags.push_back(fmt::format("P{} > K{}", photo, path));
      for (int level = 2; level < 10; ++level) data.tags.back() += fmt::format(" > L{}", level);
    }
    write_sidecar_file(make_file(photos / name), data);
    seed_asset(*app.catalog().lock(), root, name);
  }

  constexpr int kAllTags = 200 * (1 + 40 * 9);
  std::future<Answer> import = app.send("import_xmp_sidecars", to_json(json_object("rootId", root)));
  // Behind an import in one piece, a rating answers only before or after it; behind its steps, also between them, and
  // then it finds some of the tags stored. So a busy machine cannot make this pass or fail by its timing.
  std::set<int> seen_between;
  for (int rating = 0; import.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++rating) {
    app.call("set_asset_rating", json_object("assetId", rated, "rating", rating % 5));
    const int tags = app.catalog().lock()->query_value<int>("SELECT COUNT(*) FROM tags").value_or(0);
    if (tags > 0 && tags < kAllTags) seen_between.insert(tags);
  }
  EXPECT_EQ(import.get().text, "200");
  EXPECT_EQ(app.catalog().lock()->query_value<int>("SELECT COUNT(*) FROM tags"), kAllTags);
  EXPECT_GE(seen_between.size(), 2U);
}

}  // namespace
}  // namespace grove
