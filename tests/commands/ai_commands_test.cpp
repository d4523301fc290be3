#include <sys/resource.h>

#include <csignal>

#include "ai/model_catalogue.h"
#include "base/scope_exit.h"
#include "commands/app_state.h"
#include "support/app/test_app.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_models.h"

namespace grove {
namespace {

constexpr const char* kSemanticTask = R"({"task": "semantic"})";

/// A back end with the stand-in models and one root.
struct AiApp : TestApp {
  const Path models = data_folder() / "models";
  const Path photos = folder / "photos";
  // Members are initialised in the order of their declaration, and this one reads photos, so it
  // must stay below it.
  const RootId root = seed_root(*catalog().lock(), photos);

  AiApp() { install_test_models(models); }

  AssetId add_photo(const std::string& name, Rgb color, Epoch taken_at = 0) {
    make_photo(photos / name, {.color = color});
    return seed_asset(*catalog().lock(), root, name, {.taken_at = taken_at});
  }

  /// Without a duration, so that its key frames are those of ten seconds.
  AssetId add_video(const std::string& name) {
    return seed_asset(*catalog().lock(), root, name, {.taken_at = 1, .media_type = "video"});
  }

  AiJobProgress progress() { return from_json<AiJobProgress>(call("get_ai_job_progress")); }

  // Relies on the start command marking the job as running before it returns; otherwise the first
  // poll could see the idle state and end the wait too soon.
  AiJobProgress wait_for_end() {
    wait_until([&] { return !progress().is_running; });
    return progress();
  }

  AiJobProgress analyse() {
    call("start_ai_indexing", kSemanticTask);
    return wait_for_end();
  }

  /// "name" or "name@second" of each hit.
  std::vector<std::string> search(std::string_view query, int top_k = 1) {
    const JsonValue answer = call("semantic_search", json_object("query", query, "topK", top_k));
    std::vector<std::string> hits;
    for (const JsonValue& hit : answer.elements()) {
      hits.push_back(from_json<std::string>(hit["item"]["file_name"]));
      // Only hits in a video carry a time, so a photo is listed by its bare name.
      if (!hit["matched_timestamp_sec"].is_null()) hits.back() += "@" + to_json(hit["matched_timestamp_sec"]);
    }
    return hits;
  }

  // The value comes back as JSON text, so a count is compared with "3" and not with 3.
  std::string status_of(std::string_view key) { return to_json(call("get_ai_status")[key]); }
};

TEST(AiAnalysis, FindsThePhotoAndTheMomentThatATextDescribes) {
  AiApp app;
  app.add_photo("a.jpg", kRed);
  app.add_photo("b.png", kGreen);
  make_file(app.photos / "broken.jpg", "no picture");
  seed_asset(*app.catalog().lock(), app.root, "broken.jpg");
  // It ends before the last key frame.
  make_video(
      app.photos / "clip.mp4",
      {.seconds = 7, .options = {"-vf", "drawbox=c=yellow:t=fill,drawbox=c=blue:t=fill:enable='between(t,3,5)'"}});
  // The clip is yellow except for blue from second 3 to 5. The key frame at 3.75 falls into that
  // stretch, so it is the moment that a search for blue must name.
  const AssetId clip = app.add_video("clip.mp4");

  const AiJobProgress done = app.analyse();

  // The unreadable photo counts among the 4 files handled, though only 3 assets end up indexed.
  EXPECT_EQ(done.message, "KI-Analyse abgeschlossen (4 Dateien, 0 Gesichter, 3 Video-Szenen).");
  EXPECT_EQ(done.active_provider, "CPU");
  EXPECT_THAT(app.search("  Ein ROT gestrichenes Haus "), ElementsAre("a.jpg"));
  // A topK of 0 still gives one hit.
  EXPECT_THAT(app.search("GRÜN", 0), ElementsAre("b.png"));
  EXPECT_THAT(app.search("blue"), ElementsAre("clip.mp4@3.75"));
  EXPECT_EQ(app.call("semantic_search", R"({"query": "rot"})").elements().size(), 3U);
  // The event may arrive after the progress has already shown the end, so it is waited for.
  wait_until([&] { return app.events.count("library-updated") > 0; });
  // A listener that only follows the events must end up with the same state as one that asks for
  // the progress.
  EXPECT_EQ(to_json(app.events.payloads("ai-job-progress").back()), to_json(done));

  // The broken photo is tried again, and a video that has changed loses its old vectors.
  app.catalog().lock()->execute("UPDATE ai_indexed SET semantic_done = 0 WHERE asset_id = ?1", {clip});
  // The two are the broken photo, which was never marked as done, and the clip, whose mark was
  // just cleared. The other photos are not analysed again.
  EXPECT_EQ(app.analyse().total, 2U);
  EXPECT_EQ(app.status_of("semantic_indexed_assets"), "3");
  // Still 3 and not 6: the clip's new vectors replace the old ones instead of joining them.
  EXPECT_EQ(app.status_of("total_video_keyframes"), "3");

  // One that cannot be read keeps them.
  app.catalog().lock()->execute("UPDATE ai_indexed SET semantic_done = 0 WHERE asset_id = ?1", {clip});
  remove_file(app.photos / "clip.mp4");
  app.analyse();
  // The clip stays unmarked and drops out of this count, while its three scenes remain stored.
  EXPECT_EQ(app.status_of("semantic_indexed_assets"), "2");
  EXPECT_EQ(app.status_of("total_video_keyframes"), "3");
}

TEST(AiAnalysis, PausesResumesAndKeepsItsWorkWhenCancelled) {
  const TemporaryFolder signals;
  // Each run appends one line end to "started" and then waits for "go", which it removes. The size
  // of "started" is therefore the number of runs, and the test decides when a grab may finish.
  const StandInTool ffmpeg("ffmpeg", fmt::format("cd {}; echo >>started; until [ -e go ]; do sleep 0.02; done; rm go",
                                                 signals.path().native()));
  const auto wait_for_grab = [&](std::size_t number) {
    wait_until([&] { return is_file(signals / "started") && read_file(signals / "started").size() >= number; });
  };
  AiApp app;
  // The times 2, 1 and 0 place the video between the photos, as the newest is analysed first. Once
  // the first grab begins, first.jpg is done and last.jpg is not.
  app.add_photo("first.jpg", kRed, 2);
  app.add_video("clip.mp4");
  app.add_photo("last.jpg", kBlue, 0);

  app.call("start_ai_indexing", kSemanticTask);
  wait_for_grab(1);
  EXPECT_EQ(app.refusal("start_ai_indexing", kSemanticTask), "Eine KI-Analyse läuft bereits.");
  EXPECT_EQ(app.progress().message, "Semantische Indexierung (CPU) — 1 / 3 (0 Video-Szenen)…");

  app.call("set_ai_paused", R"({"paused": true})");
  make_file(signals / "go");
  // The tool removes "go" when it finishes, so from here on the grab no longer holds the job and
  // only the pause does.
  wait_until([&] { return !is_file(signals / "go"); });
  // Asking for nine and getting one shows that finished work can be searched during the pause.
  EXPECT_THAT(app.search("rot", 9), ElementsAre("first.jpg"));
  EXPECT_EQ(app.progress().message, "KI-Analyse pausiert");
  // Still one run: no further grab was started while paused.
  EXPECT_EQ(read_file(signals / "started").size(), 1U);

  app.call("set_ai_paused", R"({"paused": false})");
  wait_for_grab(2);
  // No "go" follows this time. Cancelling must therefore get the job past both the pause and a
  // grab that would never finish by itself.
  app.call("set_ai_paused", R"({"paused": true})");
  app.call("cancel_ai_indexing");
  const AiJobProgress cancelled = app.wait_for_end();
  EXPECT_EQ(cancelled.message, "KI-Analyse abgebrochen (Fortschritt gespeichert).");
  EXPECT_FALSE(cancelled.is_paused);
  // The half-analysed video does not count as indexed; the photo finished before it does.
  EXPECT_EQ(app.status_of("semantic_indexed_assets"), "1");

  // The next start clears both switches.
  app.catalog().lock()->execute("UPDATE assets SET is_missing = 1 WHERE media_type = 'video'");
  EXPECT_EQ(app.analyse().message, "KI-Analyse abgeschlossen (1 Dateien, 0 Gesichter, 0 Video-Szenen).");
}

TEST(AiAnalysis, AsksForTheModelsThatItsTaskNeeds) {
  TestApp app;

  EXPECT_THAT(app.refusal("start_ai_indexing", R"({"task": "all"})"), StartsWith("Das Gesichtserkennungs-Modell"));
  EXPECT_THAT(app.refusal("start_ai_indexing", kSemanticTask), StartsWith("Das semantische Such-Modell"));
  EXPECT_THAT(app.refusal("semantic_search", R"({"query": "rot"})"), StartsWith("Semantisches Such-Modell"));
  // A query of nothing but white space, here a space and a no-break space, is answered before the
  // model is asked for.
  EXPECT_EQ(to_json(app.call("semantic_search", R"({"query": " \u00a0"})")), "[]");
  EXPECT_EQ(app.events.count("ai-job-progress"), 0U);
  // A task with another name asks for neither model, so the job starts even here.
  EXPECT_EQ(to_json(app.call("start_ai_indexing", R"({"task": "other"})")["is_running"]), "true");
}

TEST(AiAnalysis, StopsWithTheReasonWhenTheModelIsForeign) {
  AiApp app;
  app.add_photo("a.jpg", kRed);
  // The file is present, so the start is not refused. The misfit shows up only in the job, which
  // must report it through its progress.
  make_file(app.models / kVisionModelFile, read_file(test_data("odd-models/smaller_picture.onnx")));

  const AiJobProgress stopped = app.analyse();

  EXPECT_EQ(stopped.message, "KI-Analyse mit Fehler gestoppt.");
  EXPECT_THAT(stopped.error.value_or(""), StartsWith("SigLIP2 Vision Fehler: "));
}

TEST(AiModelImport, TakesOnlyModelsThatFitAndReplacesThoseThatASearchHasLoaded) {
  AiApp app;
  // Makes the search load its model and tokenizer, so that the import below has something loaded
  // to replace.
  app.search("rot");
  const JsonValue from_source = json_object("dir", app.folder / "source");
  EXPECT_EQ(app.refusal("import_ai_models_from_dir", from_source), "Quellordner existiert nicht.");

  const auto installed = read_file(app.models / kTextModelFile);
  // The vision model under the text model's name must be recognised by its inputs, as the file
  // name fits.
  make_file(app.folder / "source" / kTextModelFile, read_file(app.models / kVisionModelFile));
  EXPECT_EQ(app.refusal("import_ai_models_from_dir", from_source),
            "Modelldatei siglip2_text_int8.onnx passt nicht: Eingang input_ids int64 [1, 64] fehlt");
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole model.
  EXPECT_TRUE(read_file(app.models / kTextModelFile) == installed);
  EXPECT_THAT(files_below(app.models), testing::ElementsAreArray(files_below(test_data("models"))));

  // The text model now fits but the tokenizer does not: the import is refused, and no status event
  // is sent.
  make_file(app.folder / "source" / kTextModelFile, installed);
  make_file(app.folder / "source" / kTokenizerFile, std::string(2000, '{'));
  EXPECT_THAT(app.refusal("import_ai_models_from_dir", from_source),
              StartsWith("Tokenizer JSON ungültig (siglip2_tokenizer.json): Tokenizer kanonisieren fehlgeschlagen: "));
  EXPECT_EQ(app.events.count("ai-status-updated"), 0U);

  make_file(app.folder / "source" / kTokenizerFile, read_file(app.models / kTokenizerFile));
  EXPECT_EQ(to_json(app.call("import_ai_models_from_dir", from_source)), "2");
  // The search no longer holds the tokenizer that it had loaded, and reads the file again.
  make_file(app.models / kTokenizerFile, std::string(2000, '{'));
  EXPECT_THAT(failure_of([&] { app.search("rot"); }), StartsWith("Tokenizer kanonisieren fehlgeschlagen: "));
  EXPECT_EQ(app.events.count("ai-status-updated"), 1U);
}

TEST(AiModelImport, NeverHarmsAnInstalledFile) {
  AiApp app;
  const auto installed = files_below(app.models);
  // The source is the models folder itself, spelled with an extra "." so that comparing the path
  // texts would not reveal it. Nothing is copied.
  EXPECT_EQ(to_json(app.call("import_ai_models_from_dir", json_object("dir", app.models / "."))), "0");

  constexpr rlim_t kRoom = 8 << 20;
  // One byte more than the limit of 8 MiB set below. It must be written first, because the limit
  // holds for this process's own writes too.
  make_file(app.folder / "source" / kVisionModelFile, std::string(kRoom + 1, 'x'));
  rlimit former{};
  ::getrlimit(RLIMIT_FSIZE, &former);
  // The limit would otherwise outlast this test and break later ones that write large files.
  const ScopeExit restore([&] { ::setrlimit(RLIMIT_FSIZE, &former); });
  // Only the soft limit is lowered; an unprivileged process could not raise the hard one again.
  const rlimit full_disk{kRoom, former.rlim_max};
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // fails with an error that the import can report.
  std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &full_disk);
  EXPECT_THAT(app.refusal("import_ai_models_from_dir", json_object("dir", app.folder / "source")),
              StartsWith("Kopieren fehlgeschlagen: "));

  // The list of files must show no remains of the failed copy, and the bytes below that the old
  // model is untouched.
  EXPECT_EQ(files_below(app.models), installed);
  EXPECT_TRUE(read_file(app.models / kVisionModelFile) == read_file(test_data("models") / kVisionModelFile));
}

struct AiModelDownload : testing::Test {
  static constexpr const char* kFaces = R"({"modelId": "faces_buffalo_s"})";
  TestModelHost host;

  AiModelDownload() {
    host.behave("stall");
    // Of the pinned size, so that it streams, but not the pinned file.
    make_file(host.folder / "face_detection_yunet_2023mar.onnx",
              std::string(kFaceModels.files[0].pin.value().bytes, 'd'));
  }

  static JsonValue face_models(TestApp& app) { return app.call("get_ai_status")["models"][0]; }

  static JsonValue wait_for_end(TestApp& app) {
    wait_until([&] { return !from_json<bool>(face_models(app)["downloading"]); });
    return face_models(app);
  }

  // Returns in the middle of a transfer that the stalling host holds back, so what a test does
  // next cannot come too late.
  static void start_and_wait_for_progress(TestApp& app) {
    app.call("download_ai_model", kFaces);
    wait_until([&] { return from_json<double>(face_models(app)["progress_pct"]) >= 25; });
  }
};

TEST_F(AiModelDownload, ShowsItsProgressAndItsFailure) {
  TestApp app;
  EXPECT_EQ(app.refusal("download_ai_model", R"({"modelId": "x"})"), "Unbekanntes KI-Modell: x");

  start_and_wait_for_progress(app);
  EXPECT_EQ(app.refusal("download_ai_model", kFaces), "Download läuft bereits.");
  // Without the release the download would not end and the wait below would fail.
  host.release();
  EXPECT_THAT(to_json(wait_for_end(app)), HasSubstr(R"("installed":false,"downloading":false,"progress_pct":0)"));
  EXPECT_EQ(from_json<std::string>(face_models(app)["error"]),
            "Integritätsprüfung für yunet_det.onnx fehlgeschlagen (Hash-Mismatch)");
  EXPECT_THAT(files_below(app.data_folder() / "models"), IsEmpty());
}

TEST_F(AiModelDownload, KeepsTheWholeFilesOfASetThatFails) {
  SKIP_WITHOUT_SAMPLES();
  TestApp app;
  host.release();
  // Puts the real detector in place of the filler from the constructor, so the first file of the
  // set passes and the second, which the host lacks, fails.
  make_file(host.folder / "face_detection_yunet_2023mar.onnx", read_file(*sample_file("models/yunet_det.onnx")));
  app.call("download_ai_model", kFaces);
  EXPECT_EQ(from_json<std::string>(wait_for_end(app)["error"]), "Download-Fehler 404 Not Found für sface_rec.onnx");

  // SFace's real weights are not to be had here, and nothing else is taken in their place.
  make_file(host.folder / "face_recognition_sface_2021dec.onnx", std::string(kFaceModels.files[1].min_bytes, 'r'));
  app.call("download_ai_model", kFaces);
  EXPECT_THAT(to_json(wait_for_end(app)), HasSubstr(R"("installed":false,"downloading":false,"progress_pct":0)"));
  EXPECT_EQ(from_json<std::string>(face_models(app)["error"]),
            "Integritätsprüfung für sface_rec.onnx fehlgeschlagen (Hash-Mismatch)");
  EXPECT_THAT(files_below(app.data_folder() / "models"), ElementsAre(kFaceDetectorFile));
  // The first run asks for both files and the second only for the one that failed, which makes 3;
  // fetching the kept detector again would make 4.
  EXPECT_EQ(host.requests().size(), 3U);
}

TEST_F(AiModelDownload, EndsWithTheProgramAndLeavesNothingBehind) {
  TestApp app;
  start_and_wait_for_progress(app);

  // The host is never released, so the restart must break the transfer off instead of waiting for
  // it.
  app.restart();

  EXPECT_THAT(files_below(app.data_folder() / "models"), IsEmpty());
}

}  // namespace
}  // namespace grove
