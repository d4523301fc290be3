#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(QueryCommands, AnswerWithCheckedFilesWhileTheWriteConnectionIsHeld) {
  TestApp app;
  const auto db = app.catalog().lock();
  const RootId root = seed_root(*db, app.folder / "Fotos");
  // Four years back and a window of a day: the test holds on a leap day and across midnight.
  CivilTime past = to_local_time(now_epoch()).value();
  past.year -= 4;
  for (const char* name : {"gone.jpg", "there.jpg"}) {
    const AssetId id = seed_asset(*db, root, name, {.taken_at = to_epoch(past).value()});
    db->execute("INSERT INTO assets_gps_rtree VALUES (?1, 47, 47, 8, 8)", {id});
  }
  make_file(app.folder / "Fotos/there.jpg");

  const JsonValue page = app.call("query_assets", R"({"query":{"offset":-5,"limit":9}})");
  EXPECT_EQ(to_json(page["items"][0]["is_online"]) + to_json(page["items"][1]["is_online"]), "truefalse");
  const std::string items = to_json(page["items"]);
  EXPECT_EQ(to_json(page), fmt::format(R"({{"items":{},"total":2,"offset":0}})", items));

  EXPECT_EQ(to_json(app.call("get_asset_detail", R"({"assetId":2})")["item"]), to_json(page["items"][0]));
  EXPECT_TRUE(app.call("get_asset_detail", R"({"assetId":3})").is_null());
  EXPECT_EQ(to_json(app.call("get_on_this_day", R"({"windowDays":1})")[0]["items"]), items);
  EXPECT_EQ(to_json(app.call("get_timeline_buckets", R"({"rootIds":[1],"mediaType":"image"})")),
            fmt::format(R"([{{"year":{},"month":{},"count":2,"offset":0}}])", past.year, past.month));
  EXPECT_EQ(to_json(app.call("get_library_stats")["total_images"]), "2");

  const char* box = R"({"minLat":46,"maxLat":48,"minLon":7,"maxLon":9,"gridDeg":1})";
  EXPECT_EQ(to_json(app.call("query_gps_assets_in_box", box)), items);
  EXPECT_EQ(to_json(app.call("query_gps_clusters", box)[0]["count"]), "2");
}

}  // namespace
}  // namespace grove
