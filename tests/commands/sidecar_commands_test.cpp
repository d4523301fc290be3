#include "support/app/test_app.h"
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

}  // namespace
}  // namespace grove
