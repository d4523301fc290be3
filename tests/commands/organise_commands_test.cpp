/*
 * Drives the commands for albums, archive folders, tags, ratings and batch edits through
 * `app.call` and checks the JSON they answer, the "library-updated" events they send and the XMP
 * sidecar beside the photo. The fixture seeds one root and one asset straight into the catalog,
 * without a scan, so the literal id 1 in the arguments is that photo. Sidecars are written after
 * the command has answered, which is why the tests poll for their text with `wait_until`.
 */
#include <regex>

#include "db/tags.h"
#include "db/transaction.h"
#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/testing.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

/// One photo, asset 1, in a root that writes sidecars.
struct OrganiseCommands : testing::Test {
  // Declared first because the members below are initialised in order and use its folder and
  // catalog.
  TestApp app;
  const Path photo = make_file(app.folder / "photos/a.jpg");
  const RootId root = seed_root(*app.catalog().lock(), photo.parent_path(), {.xmp_mode = "read_write"});
  const AssetId asset = seed_asset(*app.catalog().lock(), root, "a.jpg");

  std::string answer(std::string_view command, std::string_view arguments) {
    return to_json(app.call(command, arguments));
  }

  // A sidecar that does not exist yet reads as empty text, so a poll can start before the first
  // write.
  std::string sidecar() const {
    const Path path = photo.string() + ".xmp";
    return is_file(path) ? read_file(path) : "";
  }
};

TEST_F(OrganiseCommands, EachAnswersInItsFormAndOnlySomeAnnounceAChange) {
  struct Call {
    // `answer_start` is compared as a prefix, which leaves the later fields of a long answer open.
    std::string_view command, arguments, answer_start;
    std::size_t announcements = 0;
  };
  // The calls share one catalog, so their order matters. Album 2 is moved into folder 1, and when
  // folder 1 is deleted the list shows album 2 again with a null parent. The literal ids rely on a
  // fresh catalog numbering albums, folders and tags from 1; a row inserted in between can shift
  // the ids after it.
  const Call calls[] = {
      {"create_album", R"({"req":{"name":"M","is_folder":true,"is_smart":false}})", R"({"id":1,"name":"M",)"},
      {"create_album", R"({"req":{"name":"A","is_smart":false}})", R"({"id":2,"name":"A","parent_id":null,)"},
      {"move_album", R"({"albumId":2,"parentId":1})", R"({"id":2,"name":"A","parent_id":1,)"},
      {"rename_album", R"({"albumId":2,"name":"B"})", R"({"id":2,"name":"B",)"},
      {"add_assets_to_album", R"({"albumId":2,"assetIds":[1]})", "1"},
      {"remove_assets_from_album", R"({"albumId":2,"assetIds":[1]})", "null"},
      {"delete_album", R"({"albumId":1})", "null"},
      {"list_albums", "{}", R"([{"id":2,"name":"B","parent_id":null,)"},
      {"create_archive_folder", R"({"name":"F"})", R"({"id":1,"name":"F","parent_id":null,"asset_count":0,)"},
      {"move_archive_folder", R"({"folderId":1})", "null"},
      {"assign_assets_to_archive_folder", R"({"assetIds":[1],"folderId":1})", "1", 1},
      {"list_archive_folders", "{}", R"([{"id":1,"name":"F","parent_id":null,"asset_count":1,)"},
      {"delete_archive_folder", R"({"folderId":1})", "null"},
      {"set_assets_archived", R"({"assetIds":[],"archived":false})", "0", 1},
      {"add_tag_to_assets", R"({"assetIds":[1],"fullPath":"T"})", R"({"id":1,"name":"T",)"},
      {"get_tags_for_asset", R"({"assetId":1})", R"([{"id":1,)"},
      {"delete_tag", R"({"tagId":1})", "null"},
      {"list_tags", "{}", "[]"},
      {"set_asset_pick_flag", R"({"assetId":1})", "null"},
      {"toggle_asset_favorite", R"({"assetId":1})", "true"},
      {"rebuild_stacks", "{}", R"({"live_photo_stacks":0,)", 1},
      {"get_stack_members", R"({"stackId":1})", "[]"},
      {"batch_update_gps", R"({"request":{"asset_ids":[]}})", "0", 1},
      {"batch_update_taken_at", R"({"request":[[1],"shift",60,null]})", "1", 1},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.command);
    // Cleared before each call, so the count below belongs to that call alone.
    app.events.clear();
    EXPECT_THAT(answer(call.command, call.arguments), StartsWith(std::string(call.answer_start)));
    EXPECT_EQ(app.events.count("library-updated"), call.announcements);
  }

  app.events.clear();
  // Asset 2 does not exist, so the write breaks a foreign key. The refused batch must not announce
  // a change, unlike the empty batch above, which answers 0 and still announces one.
  EXPECT_THAT(app.refusal("batch_update_gps", R"({"request":[[2],1,1,null]})"), HasSubstr("FOREIGN KEY"));
  EXPECT_EQ(app.events.count("library-updated"), 0);
}

TEST_F(OrganiseCommands, TheSidecarFollowsRatingLabelAndTags) {
  app.call("set_asset_pick_flag", R"({"assetId":1,"pickFlag":"pick"})");
  // The pick flag has been set, yet the folder holds just the photo: this flag creates no sidecar.
  EXPECT_THAT(files_below(photo.parent_path()), ElementsAre("a.jpg"));

  // A rating of 7 arrives in the sidecar as 5. The pattern allows one or two characters before the
  // digit, so it matches the attribute form `="5` as well as the element form `>5`.
  app.call("set_asset_rating", R"({"assetId":1,"rating":7})");
  wait_until([&] { return std::regex_search(sidecar(), std::regex("xmp:Rating.{1,2}5")); });
  app.call("set_asset_color_label", R"({"assetId":1,"colorLabel":"red"})");
  wait_until([&] { return sidecar().find("Red") != std::string::npos; });
  // The slash separates levels of the tag path, which the sidecar joins with a bar. The parent
  // gets id 1 and "Rom" id 2, the id removed below.
  app.call("add_tag_to_assets", R"({"assetIds":[1],"fullPath":"Reisen/Rom"})");
  wait_until([&] { return sidecar().find("Reisen|Rom") != std::string::npos; });
  app.call("remove_tag_from_assets", R"({"assetIds":[1],"tagId":2})");
  wait_until([&] { return sidecar().find("Rom") == std::string::npos; });

  EXPECT_EQ(app.events.count("library-updated"), 0);
}

TEST_F(OrganiseCommands, ARatingAnswersBeforeItsSidecarIsWritten) {
  // Writing back 100,000 tags takes a good part of a second; the rating takes a statement.
  SidecarData many{.rating = 1};
  for (int tag = 0; tag < 100'000; ++tag) many.tags.push_back(fmt::format("Orte > Ort {}", tag));
  make_file(photo.string() + ".xmp", render_sidecar_xmp(many));
  {
    // More than an import takes from one sidecar: the catalog is given them directly.
    const auto db = app.catalog().lock();
    // One transaction around the 100,000 assignments spares a commit for each. The enclosing block
    // gives the catalog lock back before the rating command needs it.
    with_immediate_transaction(*db, [&] {
      for (const std::string& tag : many.tags) assign_tag_to_asset(*db, {&asset, 1}, tag);
    });
  }
  const std::string before = sidecar();

  app.call("set_asset_rating", R"({"assetId":1,"rating":3})");
  // Unchanged text straight after the answer shows that the command did not wait for the write.
  // The tag count below then shows that the rewrite kept the tags.
  EXPECT_EQ(sidecar(), before);
  wait_until([&] { return parse_sidecar_xmp(sidecar()).rating == 3; });
  EXPECT_EQ(parse_sidecar_xmp(sidecar()).tags.size(), many.tags.size());
}

TEST_F(OrganiseCommands, AHundredThousandIdsAreOneCall) {
  std::vector<AssetId> ids;
  // The ids run from 100,000 down to 1, so the one that exists comes last. An answer of 1
  // therefore means the whole list was worked through and the unknown ids were passed over.
  for (int id = 100'000; id > 0; --id) ids.emplace_back(id);

  EXPECT_EQ(answer("set_assets_archived", to_json(json_object("assetIds", ids, "archived", true))), "1");
  EXPECT_EQ(answer("batch_update_taken_at", fmt::format(R"({{"request":[{},"set",null,1]}})", to_json(ids))), "1");
}

}  // namespace
}  // namespace grove
