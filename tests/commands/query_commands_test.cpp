/*
 * Checks the read commands behind the grid, the details, the timeline, the map and the memories.
 * Two tests hold one of the catalog's connections for their whole length, so a command that needed
 * the held one could not answer. The last test follows a photo dated before 1970, whose epoch is
 * negative, through sorting, filters, export and a date change. Answers are mostly compared as
 * JSON text, so field order matters too.
 */
#include "commands/app_state.h"
#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(QueryCommands, AnswerWithCheckedFilesWhileTheWriteConnectionIsHeld) {
  TestApp app;
  // Held until the test ends. The queries below therefore have to use another connection, while
  // the seeding goes through this one.
  const auto db = app.catalog().lock();
  const RootId root = seed_root(*db, app.folder / "Fotos");
  // Four years back and a window of a day: the test holds on a leap day and across midnight.
  CivilTime past = to_local_time(now_epoch()).value();
  past.year -= 4;
  for (const char* name : {"gone.jpg", "there.jpg"}) {
    // gone.jpg becomes asset 1 and there.jpg asset 2, with the same date. A file is created just
    // for the second, which sets their online states apart.
    const AssetId id = seed_asset(*db, root, name, {.taken_at = to_epoch(past).value()});
    // The index stores ranges, so a point has equal lower and upper bounds: latitude 47 and
    // longitude 8, inside the box queried below.
    db->execute("INSERT INTO assets_gps_rtree VALUES (?1, 47, 47, 8, 8)", {id});
  }
  make_file(app.folder / "Fotos/there.jpg");

  const JsonValue page = app.call("query_assets", R"({"query":{"offset":-5,"limit":9}})");
  // there.jpg comes first: with equal dates the higher id leads. The online state is looked up on
  // disk, since both rows were seeded alike.
  EXPECT_EQ(to_json(page["items"][0]["is_online"]) + to_json(page["items"][1]["is_online"]), "truefalse");
  const std::string items = to_json(page["items"]);
  // The negative offset of -5 is treated as 0 and reported back as 0.
  EXPECT_EQ(to_json(page), fmt::format(R"({{"items":{},"total":2,"offset":0}})", items));

  // The details must describe asset 2 exactly as the grid does, including its online state.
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

// After a change, the grid's query holds its connection for a long while. What the page reads again beside it must not
// wait for that: neither the lists nor the few rows of the details.
TEST(QueryCommands, TheReloadsOfAChangeAnswerWhileTheGridHoldsItsConnection) {
  TestApp app;
  // The lock lives inside the lambda, so the write connection is free again before the commands
  // run.
  const auto [root, asset] = [&] {
    const auto db = app.catalog().lock();
    const RootId root_id = seed_root(*db, app.folder / "Fotos");
    return std::pair(root_id, seed_asset(*db, root_id, "a.jpg"));
  }();
  // Stands for the grid's long query: this connection stays taken until the test ends.
  const auto grid = app.state().catalog_read.lock();
  const std::string of_root = to_json(json_object("rootId", root)), of_asset = to_json(json_object("assetId", asset));
  for (const auto& [command, arguments] : std::initializer_list<std::pair<std::string_view, std::string>>{
           {"list_root_folders", "{}"},
           {"get_library_stats", "{}"},
           {"list_albums", "{}"},
           {"list_tags", "{}"},
           {"list_archive_folders", "{}"},
           {"get_ai_status", "{}"},
           {"list_persons", "{}"},
           {"get_timeline_buckets", "{}"},
           {"get_folder_nodes", of_root},
           {"get_asset_detail", of_asset},
           {"get_tags_for_asset", of_asset},
           {"get_faces_for_asset", of_asset},
           {"get_asset_faces_state", of_asset},
       })
    EXPECT_NO_THROW(app.call(command, arguments)) << command;
  // Not throwing is not enough; the details must carry the row's content as well.
  EXPECT_EQ(to_json(app.call("get_asset_detail", of_asset)["item"]["file_name"]), R"("a.jpg")");
}

TEST(QueryCommands, APhotoOf1965IsDatedLikeAnyOther) {
  constexpr Epoch kScanned = -143'472'600;  // 1965-06-15 10:30:00 UTC
  TestApp app;
  // The position falls in the box 41 to 42 by 12 to 13, which the map query below asks for.
  make_photo(app.folder / "Fotos/scan.jpg", {.taken_at = "1965:06:15 10:30:00", .position = {{41.9, 12.5}}});
  make_photo(app.folder / "Fotos/later.jpg", {.taken_at = "2019:05:03 10:11:12"});
  app.link_folder(app.folder / "Fotos");
  const auto names_of = [](const JsonValue& assets) {
    std::string names;
    for (const JsonValue& asset : assets.elements()) names += to_json(asset["file_name"]) + " ";
    return names;
  };

  const JsonValue page = app.call("query_assets", R"({"query":{"offset":0,"limit":9}})");
  // Newest first, so the negative epoch sorts behind the photo of 2019.
  EXPECT_EQ(names_of(page["items"]), R"("later.jpg" "scan.jpg" )");
  const JsonValue scan = page["items"][1];
  EXPECT_EQ(to_json(scan["taken_at_epoch"]), std::to_string(kScanned));
  const JsonValue detail = app.call("get_asset_detail", json_object("assetId", scan["id"]));
  EXPECT_EQ(to_json(detail["date_source"]), R"("exif")");
  // Both ends of this year range lie before 1970, so the filter has to work with two negative
  // bounds.
  EXPECT_EQ(to_json(app.call("query_assets", R"({"query":{"offset":0,"limit":9,"year_from":1965,"year_to":1969}})")),
            fmt::format(R"({{"items":[{}],"total":1,"offset":0}})", to_json(scan)));
  // `offset` is the position in the grid where a month begins: one photo of 2019 comes first, so
  // June 1965 starts at 1.
  EXPECT_EQ(to_json(app.call("get_timeline_buckets")),
            R"([{"year":2019,"month":5,"count":1,"offset":0},{"year":1965,"month":6,"count":1,"offset":1}])");
  const JsonValue memories = app.call("get_on_this_day", R"({"month":6,"day":15})");
  EXPECT_EQ(to_json(memories[0]["year"]) + " " + names_of(memories[0]["items"]), R"(1965 "scan.jpg" )");
  EXPECT_EQ(names_of(app.call("query_gps_assets_in_box", R"({"minLat":41,"maxLat":42,"minLon":12,"maxLon":13})")),
            R"("scan.jpg" )");

  app.call("start_export",
           json_object("req", json_object("asset_ids", std::vector{scan["id"]}, "format", "original", "output_dir",
                                          (app.folder / "out").native(), "quality", 90, "strip_gps", false,
                                          "strip_exif", false, "filename_pattern", "date_prefix")));
  // The export runs in the background, and its file can be checked once the flag has gone down.
  wait_until([&] { return !app.state().file_export.progress.copy().is_exporting; });
  // The `date_prefix` pattern puts the day the photo was taken, not the day of the export, before
  // the name.
  EXPECT_TRUE(is_file(app.folder / "out/1965-06-15_scan.jpg"));

  // A fixed date of the dialog: the scan's own day, set on the later photo.
  const JsonValue later_id = page["items"][0]["id"];
  app.call("batch_update_taken_at", json_object("request", json_object("asset_ids", std::vector{later_id}, "mode",
                                                                       "set", "fixed_epoch", kScanned)));
  // The later photo has left its month, so the bucket of 2019 disappears and June 1965 counts two.
  EXPECT_EQ(to_json(app.call("get_timeline_buckets")), R"([{"year":1965,"month":6,"count":2,"offset":0}])");
}

}  // namespace
}  // namespace grove
