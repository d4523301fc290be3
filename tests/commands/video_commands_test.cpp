/*
 * Calls the video commands with raw JSON and compares whole answers as text, so a renamed or
 * reordered field shows up. Playback is asked for a catalogued video without a file, the converter
 * for work that it must refuse.
 */
#include "commands/app_state.h"
#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(VideoCommands, PlaybackInfoLeadsToTheMediaServer) {
  TestApp app;
  EXPECT_EQ(app.refusal("get_video_playback_info", R"({"assetId":1})"), "Video nicht im Katalog gefunden");

  const RootId root = seed_root(*app.catalog().lock(), app.folder / "videos");
  // No such file is made, hence "is_online" is false below while the rest is still answered from
  // the catalogue.
  seed_asset(*app.catalog().lock(), root, "unplugged.mp4", {.media_type = "video"});
  app.catalog().lock()->execute("UPDATE media_meta SET video_codec = 'H264', duration_sec = 1.5");

  // Port and token are asked of the running server, as the answer must lead to that one.
  const MediaServer& server = app.state().media_server;
  EXPECT_EQ(to_json(app.call("get_video_playback_info", R"({"assetId":1})")),
            fmt::format(R"({{"asset_id":1,"server_port":{},"session_token":"{}","direct_compatible":true,)"
                        R"("duration_sec":1.5,"width":40,"height":30,"video_codec":"H264","audio_codec":null,)"
                        R"("container_format":null,"is_interlaced":false,"is_legacy_video":false,"read_only":false,)"
                        R"("is_online":false}})",
                        server.port(), server.session_token()));
}

TEST(VideoCommands, TheConverterReadsItsRequestAsAnArrayToo) {
  TestApp app;
  // The members stand in the order of the request's fields; the fifth is the target folder that
  // the refusal names.
  EXPECT_EQ(app.refusal("start_archive_convert", R"({"req":[[1],"h264_mp4","off",true,"/no/folder",true,true]})"),
            "Zielordner existiert nicht: /no/folder");
  // An unknown job is no failure: it is announced once and adds nothing to the list.
  EXPECT_EQ(to_json(app.call("cancel_convert_job", R"({"jobId":"conv-1"})")), "null");
  EXPECT_EQ(to_json(app.call("get_convert_jobs")), "[]");
  EXPECT_EQ(app.events.count("convert-progress"), 1);
}

}  // namespace
}  // namespace grove
