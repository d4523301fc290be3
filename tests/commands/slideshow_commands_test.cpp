/*
 * Runs slideshow exports with real FFmpeg calls on small photos and videos made in the test's own
 * folder. A test links the folder, which puts its media into the catalogue, starts an export by
 * command, waits until the shared progress says that it has ended, and then compares that
 * progress, the events or the film. The export runs on behind the command, so a test must wait
 * before it looks at the result. Files are removed, damaged or replaced after linking, because the
 * catalogue must still list them. The last test covers the lists of music and monitors.
 */
#include <cstring>
#include <fstream>

#include "commands/app_state.h"
#include "db/cache_paths.h"
#include "media/ffmpeg.h"
#include "support/app/test_app.h"
#include "support/test_media.h"

namespace grove {
namespace {

// A request whose video mode is "skip", so that a clip among the ids is no usable slide.
JsonValue export_of(std::vector<AssetId> ids, const std::string& target, std::uint32_t width = 640) {
  return json_object(
      "req",
      SlideshowExportRequest{.asset_ids = std::move(ids), .output_path = target, .width = width, .video_mode = "skip"});
}

// Returned by value, so what a test compares no longer changes while the export goes on.
SlideshowExportProgress progress_of(TestApp& app) {
  return app.state().slideshow_export.progress.copy();
}

// Waits for the end of a started export. Before the first start it returns at once, as the idle
// progress is not exporting either.
SlideshowExportProgress outcome_of(TestApp& app) {
  wait_until([&] { return !progress_of(app).is_exporting; });
  return progress_of(app);
}

TEST(SlideshowCommands, AnExportTakesTheSlidesThatItCanReach) {
  TestApp app;
  const Path photo = make_photo(app.folder / "photos/a.jpg");
  const Path gone = make_photo(app.folder / "photos/gone.jpg", {.color = kRed});
  make_photo(app.folder / "photos/b.jpg", {.color = kBlue});
  make_video(app.folder / "photos/clip.mp4");
  const RootId root = app.link_folder(photo.parent_path(), {.read_only = true});
  const AssetId id = app.asset_at(root, "a.jpg");
  // Three ways to be unusable: a file removed below, a video while videos are skipped, and an id
  // that the catalogue does not have.
  const std::vector unusable = {app.asset_at(root, "gone.jpg"), app.asset_at(root, "clip.mp4"), AssetId{99}};
  // Removed after the ids were looked up, so the catalogue still has the photo.
  remove_file(gone);
  const Path target = app.folder / "new folder/show.mp4";

  const auto refusal = [&](const JsonValue& request) { return app.refusal("start_slideshow_export", request); };
  EXPECT_EQ(refusal(export_of({id}, " ")), "Kein Zielpfad für den Diashow-Export angegeben.");
  EXPECT_THAT(refusal(export_of({id}, app.folder / "photos/show.mp4")), HasSubstr("schreibgeschützten Archiv"));
  EXPECT_EQ(refusal(export_of({}, target)), "Keine Medien für den Diashow-Export ausgewählt.");
  EXPECT_EQ(refusal(export_of(unusable, target)),
            "Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.");
  // Cancelling with nothing running is no failure, and neither it nor the refusals above leave a
  // trace in the progress.
  app.call("cancel_slideshow_export");
  EXPECT_EQ(to_json(app.call("get_slideshow_export_progress")),
            R"({"is_exporting":false,"status":"idle","current_slide":0,"total_slides":0,)"
            R"("progress_pct":0.0,"output_path":null,"message":"Bereit","error":null})");

  // With the original damaged in place, only a small frame succeeds: it takes the HD preview.
  std::ofstream(photo, std::ios::binary | std::ios::trunc) << "damaged";
  make_photo(cache_file_path(app.state().paths.cache, kPreviewsFolder, id));
  // At this width the preview is not enough and the damaged original is read. With no other slide
  // to show, the export ends in an error.
  app.call("start_slideshow_export", export_of({id}, target, 1401));
  EXPECT_EQ(outcome_of(app).status, SlideshowStatus::error);
  EXPECT_THAT(progress_of(app).error.value_or(""), StartsWith("FFmpeg Bild-Fallback"));
  // With one readable slide beside it the same damage no longer fails the export: both slides
  // count as done, and the error text names the one left out.
  app.call("start_slideshow_export", export_of({id, app.asset_at(root, "b.jpg")}, target, 1401));
  EXPECT_EQ(to_json(outcome_of(app)),
            to_json(SlideshowExportProgress{false, SlideshowStatus::done, 2, 2, 100, target,
                                            "Diashow-MP4 erfolgreich exportiert!",
                                            "Nicht lesbar und in der Diashow ausgelassen: " + photo.native()}));

  // Of three ids the missing photo drops out and the repeated one stays, which makes two slides.
  // The space after the target is trimmed, as the output path below shows, and at the default
  // width the preview stands in for the damaged original, so no error is left.
  const JsonValue first = app.call("start_slideshow_export", export_of({id, unusable[0], id}, target.native() + " "));
  EXPECT_EQ(from_json<std::string>(first["message"]), "Bereite 2 Folien vor…");
  EXPECT_EQ(to_json(outcome_of(app)), to_json(SlideshowExportProgress{false, SlideshowStatus::done, 2, 2, 100, target,
                                                                      "Diashow-MP4 erfolgreich exportiert!"}));
  // The last event must carry the final state, or a listener would go on showing a running export.
  EXPECT_EQ(to_json(app.events.payloads("slideshow-export-progress").back()), to_json(progress_of(app)));
  EXPECT_TRUE(is_playable_video(target));
}

/// The colour in the middle of each frame of a video.
std::vector<Rgb> frame_colors(const Path& video) {
  // The crop takes 2 by 2 pixels from the middle, its default place, and the scale makes them one.
  // A frame is thus three bytes of rgb24 on standard output.
  const auto command = FfmpegCommand::ffmpeg().input(video).add(
      {"-v", "error", "-vf", "crop=2:2,scale=1:1", "-pix_fmt", "rgb24", "-f", "rawvideo", "pipe:1"});
  const std::string bytes = run_process(command.command(), kNoTimeLimit).standard_output;
  // Three bytes make one colour, so 75 bytes are 25 frames. The copy below relies on Rgb being
  // exactly three bytes.
  std::vector<Rgb> colors(bytes.size() / 3);
  std::memcpy(colors.data(), bytes.data(), colors.size() * 3);
  return colors;
}

TEST(SlideshowCommands, AnExportLeavesOutWhatWasPutInPlaceOfASlideSinceTheScan) {
  TestApp app;
  const Path kept = make_photo(app.folder / "photos/a.jpg", {.color = kBlue});
  const Path photo = make_photo(app.folder / "photos/b.jpg", {.color = kBlue});
  const Path video = make_video(app.folder / "photos/clip.mp4");
  const RootId root = app.link_folder(kept.parent_path());
  const std::vector ids = {app.asset_at(root, "a.jpg"), app.asset_at(root, "b.jpg"), app.asset_at(root, "clip.mp4")};
  // Made while the originals hold their inodes, which a new file could otherwise take over.
  const Path secret = make_photo(app.folder / "key/secret.png", {.color = kRed});
  const Path film = make_video(app.folder / "key/film.mp4", {.seconds = 2});
  // The photo's path now leads to a red picture by a symbolic link and the clip's path to another
  // film by a hard link. The second looks like an ordinary file, so a check for links alone would
  // let it through.
  std::filesystem::remove(photo);
  std::filesystem::create_symlink(secret, photo);
  std::filesystem::remove(video);
  std::filesystem::create_hard_link(film, video);
  const Path target = app.folder / "out/show.mp4";
  const auto render = [&](std::vector<AssetId> slides) {
    app.call("start_slideshow_export",
             json_object("req",
                         SlideshowExportRequest{.asset_ids = std::move(slides), .output_path = target, .width = 1401}));
    return outcome_of(app);
  };

  // The slides left out still count among the three.
  EXPECT_EQ(to_json(render(ids)),
            to_json(SlideshowExportProgress{
                false, SlideshowStatus::done, 3, 3, 100, target, "Diashow-MP4 erfolgreich exportiert!",
                fmt::format("Nicht lesbar und in der Diashow ausgelassen: {}, {}", photo.native(), video.native())}));
  const std::vector<Rgb> shown = frame_colors(target);
  // A red frame would have a high first channel, while the blue of the kept photo stays below the
  // middle.
  EXPECT_THAT(shown, testing::Each(testing::Truly([](const Rgb& color) { return color[0] < 128; })));
  // Joining the show's segments may add a frame.
  EXPECT_NEAR(shown.size(), frame_colors(render({ids[0]}).output_path.value()).size(), 1);
}

TEST(SlideshowCommands, OneExportRunsAtATimeUntilItIsCancelledOrTheProgramCloses) {
  // Calls that read from standard input hang until they are ended, all others go to the real
  // program. Declared before the app, the tool is destroyed after it and outlasts its exports.
  const StandInTool hanging("ffmpeg", R"(case "$*" in *pipe:0*) exec sleep 1000;; esac; exec "$real" "$@")");
  TestApp app;
  const RootId root = app.link_folder(make_photo(app.folder / "photos/a.jpg").parent_path());
  const JsonValue request = export_of({app.asset_at(root, "a.jpg")}, app.folder / "out/show.mp4");

  app.call("start_slideshow_export", request);
  EXPECT_EQ(app.refusal("start_slideshow_export", request), "Ein Diashow-Export läuft bereits.");
  EXPECT_TRUE(progress_of(app).is_exporting);
  app.call("cancel_slideshow_export");
  EXPECT_EQ(outcome_of(app).status, SlideshowStatus::cancelled);
  // A cancelled export is told by its status and has no error text.
  EXPECT_EQ(progress_of(app).error, std::nullopt);

  app.call("start_slideshow_export", request);
  // Restarts in the middle of a hanging export. Neither this one nor the cancelled one may leave
  // an unfinished film behind.
  app.restart();
  EXPECT_THAT(files_below(app.folder / "out"), IsEmpty());
}

TEST(SlideshowCommands, ListsMusicAndMonitors) {
  TestApp app;
  const Path music = app.folder / "music";
  // The ending counts in upper case too, but ".mp3" is a bare name without an ending and is not
  // listed.
  for (const char* name : {"sub/c.flac", "a.MP3", "b.txt", ".mp3"}) make_file(music / name);
  const auto tracks = [&](const Path& path) {
    return from_json<std::vector<std::string>>(app.call("list_audio_files_in_dir", json_object("dir", path)));
  };
  EXPECT_THAT(tracks(music), ElementsAre(music / "a.MP3", music / "sub/c.flac"));
  // A path to a single track gives that track. Other files and missing paths give an empty list,
  // not a refusal.
  EXPECT_THAT(tracks(music / "a.MP3"), ElementsAre(music / "a.MP3"));
  EXPECT_THAT(tracks(music / "b.txt"), IsEmpty());
  EXPECT_THAT(tracks(music / "missing.mp3"), IsEmpty());

  *app.window.connected_monitors.lock() = {{800, 600}, {3840, 2160}};
  // The first connected monitor counts as the primary one, whatever its size. The index starts at
  // 0, the number in the name at 1.
  EXPECT_EQ(to_json(app.call("list_monitors")),
            R"~([{"index":0,"name":"Monitor 1 (Hauptbildschirm)","width":800,"height":600,"is_primary":true},)~"
            R"~({"index":1,"name":"Monitor 2 (TV / Zweitmonitor)","width":3840,"height":2160,"is_primary":false}])~");
  EXPECT_THAT(app.refusal("set_slideshow_fullscreen", R"({"fullscreen":true})"),
              StartsWith("Vollbild fehlgeschlagen: "));
  EXPECT_EQ(to_json(app.call("set_slideshow_fullscreen", R"({"fullscreen":false})")), "null");
}

}  // namespace
}  // namespace grove
