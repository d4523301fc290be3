/*
 * Starts an AI index, a video conversion, a zip export and a slideshow together in one driver
 * process, then checks that they survive a crowd of other commands and that closing the program
 * ends them. The fixture fills a temporary library before the driver starts. `link_library` must
 * come before `start_jobs`, since it collects the asset ids that the jobs are given.
 */
#include "driver.h"
#include "support/test_media.h"
#include "support/test_models.h"

namespace grove {
namespace {

/// A library with a video and some photos.
struct AllJobs : testing::Test {
  AllJobs() {
    install_test_models(folder / "data/models");
    create_folders(output);
    make_video(library / "tape.avi");
    for (int i = 0; i < 20; ++i) add_photo();
  }

  void add_photo() {
    // The name doubles as the camera model, so no two photos have the same content.
    const std::string name = fmt::format("{}.jpg", ++photo_count);
    make_photo(library / name, {.camera_model = name});
  }

  void link_library(Driver& driver) {
    driver.call("add_root_folders_batch", link_request({library}));
    driver.scan();
    for (const JsonValue page = list(driver); const JsonValue& asset : page["items"].elements())
      (from_json<bool>(asset["is_legacy_video"]) ? videos : photos).push_back(from_json<AssetId>(asset["id"]));
  }

  void start_jobs(Driver& driver) {
    driver.call("start_ai_indexing", json_object("task", "semantic"));
    driver.call("start_archive_convert", convert_request(videos, output));
    driver.call("start_export", export_request(photos, output, "jpg", true));
    driver.call(
        "start_slideshow_export",
        json_object("req", json_object("asset_ids", std::span(photos).first(2), "output_path", output / "show.mp4",
                                       "width", 640, "height", 360, "fps", 24, "slide_duration_sec", 1, "transition",
                                       "crossfade", "ken_burns", false, "video_mode", "skip", "video_clip_sec", 2,
                                       "music_paths", std::vector<int>(), "music_volume", 1, "duck_volume", 1)));
  }

  static JsonValue list(Driver& driver) {
    return driver.call("query_assets", json_object("query", json_object("offset", 0, "limit", 1000)));
  }

  // Declared first, because the data folder, library and output paths are built from it, and so it
  // is also removed last.
  const TemporaryFolder folder;
  const ScopedVariable data_folder{"TOLVEK_DATA_DIR", folder / "data"};
  const Path library = folder / "photos";
  const Path output = folder / "output";
  int photo_count = 0;
  std::vector<AssetId> videos;
  std::vector<AssetId> photos;
};

// Says the most under `scripts/test tsan`.
TEST_F(AllJobs, RunBesideScansWatchersAndAStreamOfCommands) {
  Driver driver;
  link_library(driver);
  start_jobs(driver);

  std::vector<int> calls;
  // `add_photo` writes a file but leaves `photos` alone, so the loop ends after the 20 photos of
  // the first scan.
  for (const AssetId photo : photos) {
    add_photo();
    calls.push_back(driver.send("trigger_scan", {}));
    calls.push_back(driver.send("set_asset_rating", json_object("assetId", photo, "rating", 3)));
    calls.push_back(driver.send("ensure_hd_preview", json_object("assetId", photo)));
    calls.push_back(driver.send("semantic_search", json_object("query", "rot")));
    for (const char* command : {"refresh_volumes", "get_library_stats", "get_ai_status", "list_tags"})
      calls.push_back(driver.send(command, {}));
    // Unlike the sends above, this waits for its answer, which ties the pace of the rounds to the
    // driver.
    list(driver);
  }

  const auto status_of = [](const JsonValue& job) { return from_json<std::string>(job["status"]); };
  wait_until([&] { return status_of(driver.call("get_export_progress")) == "done"; });
  wait_until([&] { return status_of(driver.call("get_slideshow_export_progress")) == "done"; });
  wait_until([&] { return status_of(driver.call("get_convert_jobs")[0]) == "done"; });
  wait_until([&] { return !from_json<bool>(driver.call("get_ai_job_progress")["is_running"]); });
  // 20 photos at first, 20 added in the loop and the tape: 41 assets.
  wait_until([&] { return from_json<int>(list(driver)["total"]) == photo_count + 1; });

  EXPECT_EQ(driver.close(), 0);
  // Closing has read all output to its end, so a call without a result here has failed or was
  // never answered.
  for (const int call : calls) EXPECT_TRUE(driver.result_of(call)) << "call " << call;
}

TEST_F(AllJobs, EndWithTheProgramEvenWhileTheirToolsHang) {
  const Path hanging = folder / "hanging";
  // Each caught call leaves a file named after its process id, and `exec` keeps that id for the
  // sleep. Until the folder `hanging` exists, calls go to the real tool, so the scan can finish.
  const StandInTool ffmpeg("ffmpeg", fmt::format(R"sh(
    case "$last" in *.tmp.*|*.mp4|*.jpg) [ -d '{0}' ] && : > '{0}'/$$ && exec sleep 600 ;; esac
    exec "$real" "$@")sh",
                                                 hanging.native()));
  Driver driver;
  link_library(driver);
  create_folders(hanging);
  start_jobs(driver);
  wait_until([&] { return files_below(hanging).size() >= 3; });

  EXPECT_EQ(driver.close(), 0);
  for (const std::string& process : files_below(hanging)) EXPECT_FALSE(path_exists("/proc/" + process));
  // An empty folder passes too; what may not stay is a half-written video or picture.
  EXPECT_THAT(files_below(output), testing::Each(testing::EndsWith(".zip")));
}

}  // namespace
}  // namespace grove
