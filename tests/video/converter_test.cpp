/*
 * Tests video conversion from the request to the catalogued copy, with a temporary catalog, a
 * one-second AVI and ffmpeg itself or a script in its place. Most tests start a job, wait for its
 * outcome and then compare the folder, the catalog rows and the source. Where something must
 * change in the middle of a job, a script holds ffmpeg at a gate: the test waits until it has
 * begun, makes the change and opens the gate. While a job may be running, the tests reach the
 * connection through the catalog's lock.
 */
#include <fcntl.h>

#include <cstdio>

#include "db/asset_flags.h"
#include "db/asset_paths.h"
#include "db/tags.h"
#include "platform/environment.h"
#include "platform/folder_walk.h"
#include "support/recorded_events.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_mounts.h"
#include "video/convert_jobs.h"
#include "video/encoders.h"
#include "video/playback_info.h"

namespace grove {
namespace {

using enum ConvertStatus;
using testing::Contains;
using testing::Field;

// The two times differ, so a test can tell the capture time in the catalog from the modification
// time on disk.
constexpr Epoch kTakenAt = 1'000'000'000;
constexpr FileTime kModified{1'100'000'000, 5};

// The catalog is a base class, so its folder and connection exist before the members below are
// initialised from them. Those members seed the root and the asset; the constructor's body then
// writes the file that belongs to them.
class ConverterTest : public testing::Test, public TestCatalog {
 protected:
  // The encoder is chosen once a process, and that must be of the real ffmpeg.
  static void SetUpTestSuite() { h264_encode_args({}); }

  ConverterTest() {
    // The known modification time shows later whether the source was touched and whether its time
    // went over to a copy.
    set_modified_time(make_video(videos / "old.avi", {.seconds = 1, .with_sound = true}), kModified);
    // seed_asset stores no duration. Progress is measured against this one second.
    db.execute("UPDATE media_meta SET duration_sec = 1");
  }

  /// Puts an ffmpeg in place that runs `script` once `open_gate` has been called.
  void hold_ffmpeg_before(std::string_view script) {
    // The file "begun" tells the test that ffmpeg was started, and the loop then holds it until
    // "gate" exists. Both lie in the catalog's folder, outside the videos, so they don't show up
    // when a test lists those.
    ffmpeg.emplace("ffmpeg", fmt::format("touch '{0}/begun'; until [ -e '{0}/gate' ]; do sleep 0.02; done\n{1}",
                                         folder.path().string(), script));
  }
  void wait_for_ffmpeg() const {
    wait_until([&] { return path_exists(folder / "begun"); });
  }
  void open_gate() const { make_file(folder / "gate"); }

  // A request without assets gets the source, so a test that wants an empty selection must call
  // the converter itself.
  std::vector<ConvertProgress> start(ConvertRequest request) {
    if (request.asset_ids.empty()) request.asset_ids = {source};
    return converter.start_convert_jobs(request, folder / "data");
  }

  /// The newest job, once it has an outcome.
  ConvertProgress outcome() const {
    // Needs a job to have been started, as it looks at the front of the list. The comparison
    // relies on the order of ConvertStatus, where queued and running come before done and the
    // other outcomes.
    wait_until([&] { return converter.jobs().front().status >= done; });
    return converter.jobs().front();
  }

  ConvertProgress convert(const ConvertRequest& request) {
    start(request);
    return outcome();
  }

  // The lock lasts only for the first statement and is free again when the catalog is handed on. A
  // name without a row throws at `id.value()`.
  AssetDetail asset_named(const std::string& name) {
    const auto id = catalog.lock()->query_value<AssetId>("SELECT id FROM assets WHERE rel_path = ?1", {name});
    return fetch_asset_detail(catalog, id.value()).value();
  }

  // Untouched means both: the file has its old modification time, and the catalog still knows the
  // asset.
  void expect_source_untouched() {
    EXPECT_EQ(file_status(videos / "old.avi").modified, kModified);
    EXPECT_TRUE(fetch_asset_detail(catalog, source));
  }

  const Path videos = folder / "videos";
  const RootId root = seed_root(db, videos);
  const AssetId source = seed_asset(db, root, "old.avi", {.taken_at = kTakenAt, .media_type = "video"});
  std::optional<StandInTool> ffmpeg;
  RecordedEvents events;
  TestMounts mounts;
  ConvertJobsState converter{catalog, mounts, events, threads};
  // Declared last and so destroyed first, while the converter, the mounts and the events that a
  // job uses still exist.
  JobThreads threads;
};

TEST_F(ConverterTest, TheCopyEntersTheCatalogWithTheAttributesAndTheSourceGoesToTheTrash) {
  update_asset_color_label(db, source, "red");
  update_asset_pick_flag(db, source, "pick");
  toggle_asset_favorite(db, source);
  assign_tag_to_assets_tx(db, {&source, 1}, "Family > Holidays");
  db.execute("UPDATE media_meta SET lat = 48.1, lon = 11.5");
  create_folders(videos / "new");
  // The script hands all arguments to the real ffmpeg once the gate is open, so the copy is a real
  // video.
  hold_ffmpeg_before(R"(exec "$real" "$@")");

  // The blanks around the folder are deliberate: the copy must land in "new" all the same.
  const auto created = start({.preset = "h264_mp4",
                              .keep_original = false,
                              .output_dir = fmt::format(" {}/new ", videos.string()),
                              .preserve_timestamps = true,
                              .copy_app_metadata = true});
  EXPECT_EQ(to_json(created), R"([{"job_id":"conv-1","asset_id":1,"file_name":"old.avi","preset":"h264_mp4",)"
                              R"("status":"queued","progress_pct":0.0,"output_path":null,"error":null}])");
  wait_for_ffmpeg();
  // The rating changes after the encoding has begun, and the copy must have it. So the attributes
  // have to be read when the copy is catalogued, not when the job is created.
  update_asset_rating(*catalog.lock(), source, 4);
  open_gate();

  const ConvertProgress job = outcome();
  ASSERT_EQ(job.status, done) << job.error.value_or("");
  EXPECT_EQ(job.progress_pct, 100);
  EXPECT_EQ(job.output_path, videos / "new/old_archiv.mp4");
  // Waited for rather than checked, as the event may come after the job's outcome is visible.
  wait_until([&] { return events.count("library-updated") == 1; });

  const AssetDetail copy = asset_named("new/old_archiv.mp4");
  EXPECT_TRUE(is_direct_compatible(copy) && copy.item.thumb_path && copy.item.is_favorite);
  EXPECT_EQ(std::tie(copy.item.rating, copy.item.color_label, copy.item.pick_flag), std::tuple(4, "red", "pick"));
  EXPECT_EQ(std::tie(copy.item.taken_at_epoch, copy.lat, copy.audio_codec), std::tuple(kTakenAt, 48.1, "aac"));
  EXPECT_THAT(fetch_asset_tags(db, copy.item.id), ElementsAre(Field(&Tag::full_path, "Family > Holidays")));
  EXPECT_EQ(file_status(copy.item.abs_path).modified, kModified);

  // The source was the only other file, so this shows both that it left and that no temporary file
  // stayed.
  EXPECT_THAT(files_below(videos), ElementsAre("new/old_archiv.mp4"));
  EXPECT_FALSE(fetch_asset_detail(catalog, source));
  EXPECT_THAT(files_below(user_data_folder().value() / "Trash/files"), Contains("old.avi"));
}

TEST_F(ConverterTest, EachPresetHasItsCodecAndNameAndCarriesNothingOverUnasked) {
  update_asset_rating(db, source, 4);
  // "remux_repair" keeps the codec that the AVI was made with, while the others encode anew. An
  // empty preset stands for H.264.
  const std::array<const char*, 3> cases[] = {{"remux_repair", "old_repaired.mp4", "mpeg4"},
                                              {"hevc_mp4", "old_archiv_hevc.mp4", "hevc"},
                                              {"", "old_archiv.mp4", "h264"}};
  for (const auto& [preset, name, codec] : cases) {
    // A blank folder counts as none, so the copy goes beside its source.
    ASSERT_EQ(convert({.preset = preset, .output_dir = " "}).output_path, videos / name);
    const AssetDetail copy = asset_named(name);
    EXPECT_EQ(copy.video_codec, codec);
    // The source has a rating of 4 and its own capture time, so these two would show anything
    // carried over without being asked for.
    EXPECT_EQ(copy.item.rating, 0);
    EXPECT_NE(copy.item.taken_at_epoch, kTakenAt);
  }
  expect_source_untouched();

  // The name begins with the whole name of the root's folder but lies beside it. Comparing paths
  // as mere text would take it for a part of the root.
  create_folders(folder / "videos elsewhere");
  EXPECT_EQ(convert({.preset = "remux_repair", .output_dir = folder / "videos elsewhere"}).status, done);
  // The source and the three copies make four. The copy outside the root is written but gets no
  // row.
  EXPECT_EQ(db.query_value<int>("SELECT count(*) FROM assets"), 4);
}

TEST_F(ConverterTest, ACopyThatTheCatalogKnowsAlreadyGetsTheAttributesAllTheSame) {
  const ConvertRequest request{.preset = "remux_repair", .preserve_timestamps = true, .copy_app_metadata = true};
  toggle_asset_favorite(db, source);
  // Deleting the file but not its row frees the name, so the second conversion writes to a path
  // that the catalog already has.
  remove_file(convert(request).output_path.value());
  // A home movie of 1965.
  db.execute("UPDATE assets SET taken_at_epoch = -143472600 WHERE id = ?1", {source});
  db.execute("UPDATE media_meta SET lat = 48.1, lon = 11.5 WHERE asset_id = ?1", {source});

  ASSERT_EQ(convert(request).status, done);
  const AssetDetail copy = asset_named("old_repaired.mp4");
  EXPECT_EQ(std::tie(copy.item.taken_at_epoch, copy.lat, copy.item.is_favorite), std::tuple(-143'472'600, 48.1, true));
}

// "old_archiv.mp4" is taken from the start and "old_2_archiv.mp4" only while ffmpeg is held. The
// copy must move on to the third name, so a name found free before the encoding cannot be relied
// on after it.
TEST_F(ConverterTest, ANameThatIsTakenDuringTheEncodingIsLeftAlone) {
  make_file(videos / "old_archiv.mp4", "earlier");
  hold_ffmpeg_before(R"(exec "$real" "$@")");
  start({});
  wait_for_ffmpeg();
  make_file(videos / "old_2_archiv.mp4", "meanwhile");
  open_gate();

  EXPECT_EQ(outcome().output_path, videos / "old_3_archiv.mp4");
  // Joining both texts checks in one step that neither file was overwritten.
  EXPECT_EQ(read_file(videos / "old_archiv.mp4") + read_file(videos / "old_2_archiv.mp4"), "earliermeanwhile");
}

TEST_F(ConverterTest, AFailedEncodingLeavesNothingAndKeepsTheSource) {
  // In order: an output cut short by 300 bytes although the script succeeds, success without any
  // output, an error whose text is trimmed and passed on, and a death by signal that leaves no
  // text, so that the general message appears.
  const std::pair<const char*, const char*> cases[] = {
      // As on a full disk.
      {R"("$real" "$@"; truncate -s -300 "$last")", "Konvertierte Datei ist leer oder beschädigt."},
      {"exit 0", "Konvertierte Datei ist leer oder beschädigt."},
      {"echo ' no such codec ' >&2; exit 1", "no such codec"},
      {"kill -9 $$",
       "FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen)."},
  };
  for (const auto& [script, message] : cases) {
    ffmpeg.emplace("ffmpeg", script);
    EXPECT_EQ(convert({.preset = "remux_repair", .keep_original = false}).error, message);
    // The list must hold the source alone, so a partial output may not stay either, under whatever
    // name.
    EXPECT_THAT(list_folder(videos), ElementsAre("old.avi"));
  }
  ffmpeg.reset();
  expect_source_untouched();

  make_file(videos / "old.avi", std::string(5000, 'x'));
  EXPECT_EQ(convert({.keep_original = false}).error.value(),
            fmt::format("Die Datei konnte nicht als Video gelesen werden: {}: Invalid data found when processing input",
                        (videos / "old.avi").string()));
  EXPECT_THAT(files_below(videos), ElementsAre("old.avi"));
  EXPECT_EQ(events.count("library-updated"), 0);
}

TEST_F(ConverterTest, TheSourceStaysWhenItsCopyOrItsAttributesCannotBeCatalogued) {
  // The rating is set before any trigger exists. It also gives the second round something to copy,
  // without which the refused update might not be tried.
  update_asset_rating(db, source, 4);
  // The first round refuses the copy's row. The second lets the row in and refuses its rating, so
  // the failure comes one step later. In both the source must stay, as the copy is not complete
  // without its attributes.
  for (const char* change : {"INSERT", "UPDATE OF rating"}) {
    db.execute_batch(
        fmt::format("DROP TRIGGER IF EXISTS refuse;"
                    "CREATE TRIGGER refuse BEFORE {} ON assets BEGIN SELECT RAISE(ABORT, 'disk is full'); END",
                    change));
    EXPECT_THAT(convert({.preset = "remux_repair", .keep_original = false, .copy_app_metadata = true}).error.value(),
                StartsWith("Konvertierte Datei katalogisieren fehlgeschlagen: "));
    expect_source_untouched();
  }
}

TEST_F(ConverterTest, TheSourceStaysWhenItWasProtectedOrUnmountedMeanwhile) {
  // The first change protects the source's own root. The second adds a protected root around it,
  // as `folder` contains `videos`. The third takes the volume away and comes last, because nothing
  // mounts it again.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { catalog.lock()->execute("UPDATE root_folders SET read_only = 1"); }, "Aktion blockiert"},
      {[&] { seed_root(*catalog.lock(), folder.path(), {.read_only = true}); }, "Aktion blockiert"},
      {[&] { mounts.unmount("/"); }, "Original in Papierkorb verschieben fehlgeschlagen: "},
  };
  hold_ffmpeg_before(R"(exec "$real" "$@")");
  for (const auto& [change, message] : cases) {
    start({.preset = "remux_repair", .keep_original = false});
    // The change must come after the job has passed its first checks, so that only a second check
    // before the source is moved can notice it.
    wait_for_ffmpeg();
    change();
    open_gate();
    EXPECT_THAT(outcome().error.value_or(""), StartsWith(message));
    expect_source_untouched();
    // Without this the next round would find the old "begun" and an open gate, and its change
    // would race with the job.
    remove_file(folder / "begun");
    remove_file(folder / "gate");
    // Lifts the protection from every root, including the one that the second case added.
    catalog.lock()->execute("UPDATE root_folders SET read_only = 0");
  }
}

TEST_F(ConverterTest, NothingIsWrittenBesideAFileThatIsNotTheSourcesOwn) {
  const Path elsewhere = folder / "elsewhere";
  const std::pair<std::function<void()>, const char*> strangers[] = {
      // Another disk takes the place of the source's own.
      {[&] { mounts.mount({.mount_path = videos, .uuid = "another disk"}); }, "Quelldatei nicht erreichbar."},
      // Another program puts a link in place of the source.
      {[&] {
         create_folders(elsewhere);
         std::filesystem::rename(videos / "old.avi", elsewhere / "old.avi");
         std::filesystem::create_symlink(elsewhere / "old.avi", videos / "old.avi");
       },
       "Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner."},
  };
  for (const auto& [change, message] : strangers) {
    change();
    EXPECT_EQ(convert({.preset = "remux_repair", .keep_original = false}).error, message);
    // The link has the source's name, so the list stays the same in both cases. A copy or a
    // temporary file would add to it.
    EXPECT_THAT(list_folder(videos), ElementsAre("old.avi"));
    // Undoes the first case; after the second there is nothing to remove.
    mounts.unmount(videos);
  }
  // Nothing may be written beside the link's target either.
  EXPECT_THAT(files_below(elsewhere), ElementsAre("old.avi"));
  EXPECT_EQ(catalog.lock()->query_value<int>("SELECT COUNT(*) FROM assets"), 1);
}

// The folder is swapped while ffmpeg is held, when the path has already been checked. The copy
// must still land in the folder that was checked, now called "trip.real", and not where the link
// leads. A job that looked up the path again would write into `elsewhere`.
TEST_F(ConverterTest, NoCopyBesideItsSourceGoesOutsideTheRootWhenItsFolderIsSwapped) {
  const Path trip = videos / "trip";
  set_modified_time(make_video(trip / "clip.avi", {.seconds = 1}), kModified);
  const AssetId clip = seed_asset(db, root, "trip/clip.avi", {.taken_at = kTakenAt, .media_type = "video"});
  const Path elsewhere = folder / "elsewhere";
  create_folders(elsewhere);
  hold_ffmpeg_before(R"(exec "$real" "$@")");
  start({.asset_ids = {clip}, .preset = "h264_mp4", .keep_original = true, .preserve_timestamps = true});
  wait_for_ffmpeg();
  // Another program puts a link in place of the folder after the check.
  std::filesystem::rename(trip, videos / "trip.real");
  std::filesystem::create_directory_symlink(elsewhere, trip);
  open_gate();

  // The job reports the path by its old name, although that name now leads through the link.
  EXPECT_EQ(outcome().output_path, trip / "clip_archiv.mp4");
  EXPECT_THAT(files_below(elsewhere), IsEmpty());
  EXPECT_THAT(files_below(videos / "trip.real"), ElementsAre("clip.avi", "clip_archiv.mp4"));
  // The modification time must reach the copy in the real folder too, not a path behind the link.
  EXPECT_EQ(file_status(videos / "trip.real/clip_archiv.mp4").modified, kModified);
}

TEST_F(ConverterTest, ACopyMadeWhileItsFolderIsSwappedForALinkIsCatalogued) {
  const Path trip = videos / "trip";
  make_video(trip / "clip.avi", {.seconds = 1});
  const AssetId clip = seed_asset(db, root, "trip/clip.avi", {.taken_at = kTakenAt, .media_type = "video"});
  const Path elsewhere = folder / "elsewhere";
  create_folders(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, videos / "link");
  // The exchange swaps both names in one step, so there is no moment at which "trip" is missing.
  // Calling it again restores the first state.
  const auto exchange = [&] {
    ASSERT_EQ(::renameat2(AT_FDCWD, trip.c_str(), AT_FDCWD, (videos / "link").c_str(), RENAME_EXCHANGE), 0);
  };
  hold_ffmpeg_before(R"(exec "$real" "$@")");
  start({.asset_ids = {clip}, .preset = "remux_repair"});
  wait_for_ffmpeg();
  // Another program swaps the folder for a link while the copy is made and catalogued, and back.
  exchange();
  open_gate();
  // The outcome is awaited before the names are swapped back, so the cataloguing too happens while
  // "trip" is a link.
  const ConvertProgress done_while_swapped = outcome();
  exchange();

  EXPECT_EQ(done_while_swapped.status, done) << done_while_swapped.error.value_or("");
  EXPECT_THAT(files_below(elsewhere), IsEmpty());
  const AssetDetail copy = asset_named("trip/clip_repaired.mp4");
  // The row must describe the file that was really written, which can be compared by path now that
  // the folder is back in its place.
  EXPECT_EQ(select_file_identity(db, copy.item.id), file_status(trip / "clip_repaired.mp4").identity);
}

TEST_F(ConverterTest, ConvertsOnlyTheCataloguedFileAndNeverAnotherThatTookItsPlace) {
  // seed_asset stores no identity, so it is recorded here as a scan would do it.
  store_file_identity(db, source, file_status(videos / "old.avi").identity);
  // After the scan, another program puts a hard link to a stranger's video in the source's place.
  const Path strangers = make_video(folder / "elsewhere/private.avi");
  remove_file(videos / "old.avi");
  // A hard link is a regular file at the right path, so neither the path nor a check for symbolic
  // links gives it away. Only the stored identity differs.
  std::filesystem::create_hard_link(strangers, videos / "old.avi");
  EXPECT_EQ(convert({.preset = "remux_repair"}).error,
            "Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.");
  EXPECT_THAT(list_folder(videos), ElementsAre("old.avi"));
}

TEST_F(ConverterTest, JobsRunInOrderReportProgressAndCanBeCancelled) {
  // Reports a time that is no number and then seven seconds, over and over, and never ends by
  // itself. Seven seconds of a one-second video would be 700 per cent, which the job must show as
  // 99.5 while it runs.
  ffmpeg.emplace("ffmpeg", "while sleep 0.05; do echo out_time_us=N/A; echo out_time_us=7000000; done");
  const auto statuses = [&] {
    std::vector<ConvertStatus> result;
    for (const ConvertProgress& job : converter.jobs()) result.push_back(job.status);
    return result;
  };
  // The photo is passed over, so the three assets make two jobs and the next request gets
  // "conv-3".
  start({.asset_ids = {source, seed_asset(db, root, "photo.jpg"), source}});
  EXPECT_THAT(start({}), ElementsAre(Field(&ConvertProgress::job_id, "conv-3")));
  wait_until([&] { return converter.jobs().back().progress_pct == 99.5; });

  converter.request_convert_cancel("conv-2");
  // There is no such job, and asking to cancel it must change nothing.
  converter.request_convert_cancel("conv-9");
  // The newest job comes first: "conv-3" waits, "conv-2" was cancelled before its turn, and
  // "conv-1" runs.
  EXPECT_THAT(statuses(), ElementsAre(queued, cancelled, running));
  EXPECT_EQ(to_json(events.payloads("convert-progress").back()), to_json(converter.jobs()));

  converter.request_convert_cancel("conv-1");
  // Cancelling the running job has to end its endless script, after which the next one in the
  // queue starts.
  wait_until([&] { return statuses() == std::vector{running, cancelled, cancelled}; });

  // With the three earlier jobs this makes 202, and the list is cut to 200. The two cancelled ones
  // go, while "conv-3" is still running and stays as the oldest.
  start({.asset_ids = std::vector(199, source)});
  EXPECT_EQ(converter.jobs().size(), 200);
  EXPECT_EQ(converter.jobs().back().job_id, "conv-3");

  // As when the program closes.
  threads.stop_and_join();
  EXPECT_EQ(converter.jobs().back().status, cancelled);
  // Neither cancelling nor stopping the threads may leave a partial output behind.
  EXPECT_THAT(files_below(videos), ElementsAre("old.avi"));
}

TEST_F(ConverterTest, OneRefusalStopsTheWholeRequest) {
  const AssetId photo = seed_asset(db, root, "photo.jpg");
  const AssetId gone = seed_asset(db, root, "gone.avi", {.media_type = "video"});
  const RootId archive = seed_root(db, folder / "archive", {.display_name = "Archiv", .read_only = true});
  const AssetId locked = seed_asset(db, archive, "locked.avi", {.media_type = "video"});
  // This file and the nested one exist, so their refusals come from the protection and not from a
  // missing file. "gone.avi" has none on purpose.
  make_file(folder / "archive/locked.avi");
  // This root is not read-only itself but lies inside one that is, and the outer protection must
  // hold for it too.
  const AssetId nested = seed_asset(db, seed_root(db, folder / "archive/in"), "in.avi", {.media_type = "video"});
  make_file(folder / "archive/in/in.avi");

  // Several cases pair the good source with a bad asset: the request must fail as a whole, without
  // a job for the good one. The locked video is refused even with a writable target when its
  // original is to be removed.
  const std::pair<ConvertRequest, std::string> cases[] = {
      {{}, "Keine Videos zum Konvertieren ausgewählt."},
      {{.asset_ids = {photo}}, "Keine gültigen Videos in der Auswahl."},
      {{.asset_ids = {source, AssetId(99)}}, "Video #99 nicht gefunden."},
      {{.asset_ids = {source, gone}}, "'gone.avi' ist offline — Laufwerk bitte zuerst anschließen."},
      {{.asset_ids = {source, locked}}, "'locked.avi' liegt in einem Read-Only-Ordner."},
      {{.asset_ids = {locked}, .keep_original = false, .output_dir = videos}, "Aktion blockiert"},
      {{.asset_ids = {nested}}, "Aktion blockiert"},
      {{.asset_ids = {source}, .output_dir = videos / "old.avi"}, "Zielordner existiert nicht: /"},
      {{.asset_ids = {source}, .output_dir = folder / "archive"}, "Zielordner liegt in einem schreibgeschützten"},
      {{.asset_ids = {source}, .output_dir = folder / "data"}, "Speichern im Anwendungsdaten-Ordner"},
  };
  // Calls the converter directly, as `start` would fill in the empty selection of the first case.
  for (const auto& [request, message] : cases)
    EXPECT_THAT(failure_of([&] { converter.start_convert_jobs(request, folder / "data"); }), StartsWith(message));
  EXPECT_THAT(converter.jobs(), IsEmpty());
  EXPECT_EQ(events.count("convert-progress"), 0);

  // A read-only source may be converted if it is kept and the copy goes to a writable folder.
  EXPECT_EQ(start({.asset_ids = {locked}, .output_dir = videos}).size(), 1);
}

}  // namespace
}  // namespace grove
