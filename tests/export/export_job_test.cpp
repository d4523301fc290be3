#include "export/export_job.h"

#include <sys/resource.h>

#include <climits>
#include <csignal>

#include "base/scope_exit.h"
#include "base/text.h"
#include "export/test_export.h"

namespace grove {
namespace {

constexpr Epoch kLateOn14November2023 = 1'700'000'000;

/// While it lives, no file can grow beyond `bytes`: a full disk, as far as the writer can tell.
auto limit_file_size(rlim_t bytes) {
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, before.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return ScopeExit([before] { ::setrlimit(RLIMIT_FSIZE, &before); });
}

/// Runs the job on files that need not be there any more, each the only one of a root that is its folder.
ExportProgress run_on(TestExport& test, const std::vector<Path>& files, const ExportTarget& target) {
  ExportJob job{test.state, test.events, test.request, {}, target};
  for (const Path& file : files)
    job.items.push_back(
        {.path = file, .media_type = "image", .root_folder = file.parent_path(), .rel_path = file.filename()});
  create_folders(target.folder);
  job.target.held = std::make_shared<const OpenFolder>(OpenFolder::open(target.folder));
  push_export_progress(job, {.is_exporting = true, .total = files.size(), .output_path = target.archive});
  run_export_job(job);
  return test.finish();
}

TEST(ExportJob, CopiesUnderFreeNamesAndReportsEveryFile) {
  TestExport test;
  const Path source = test.choose(make_file(test.photos / "a.JPG", "one"), {.taken_at = 0});
  set_modified_time(source, {1000});
  test.choose(make_file(test.photos / "x/a.jpg", "two"), {.taken_at = 0});
  test.choose(test.photos / "offline.jpg");
  test.choose(make_file(test.photos / "b.tar.GZ"), {.taken_at = kLateOn14November2023});
  test.choose(make_file(test.photos / "2023-11-14 c.png"), {.taken_at = kLateOn14November2023});
  test.choose(make_file(test.photos / ".hidden"), {.taken_at = 0});
  make_file(test.out / "a.jpg", "older");
  std::filesystem::create_symlink("nowhere", test.out / "a_3.jpg");
  test.request.filename_pattern = "date_prefix";
  test.request.max_edge = 0;
  test.state.control.cancelled = true;

  EXPECT_EQ(test.run().output_path, test.out / ".hidden.jpg");
  EXPECT_THAT(files_below(test.out),
              ElementsAre(".hidden.jpg", "2023-11-14 c.png", "2023-11-14_b.tar.gz", "a.jpg", "a_2.jpg", "a_4.jpg"));
  EXPECT_EQ(read_file(test.out / "a.jpg") + read_file(test.out / "a_2.jpg") + read_file(test.out / "a_4.jpg"),
            "olderonetwo");
  EXPECT_EQ(file_status(test.out / "a_2.jpg").modified.seconds, 1000);
  EXPECT_THAT(test.messages(),
              ElementsAre("Exportiere 5 Datei…", "Exportiert: 1 / 5…", "Exportiert: 2 / 5…", "Exportiert: 3 / 5…",
                          "Exportiert: 4 / 5…", "Exportiert: 5 / 5…", "5 Dateien erfolgreich exportiert!"));
}

TEST(ExportJob, ChoosesItsTargetByThePathAndTheNumberOfFiles) {
  TestExport test;
  test.choose(make_file(test.photos / "a.jpg"));
  const Path archive = test.into_archive("new/photos.ZIP");
  test.request.output_dir = " " + archive.native() + " ";
  EXPECT_EQ(test.run().message, "a.jpg erfolgreich exportiert!");
  EXPECT_THAT(files_below(test.out), ElementsAre("new/a.jpg"));

  test.request.asset_ids.push_back(test.request.asset_ids.front());
  make_file(archive, "an older archive");
  EXPECT_EQ(test.run().message, "2 Dateien in photos.ZIP exportiert!");
  EXPECT_THAT(zip_entries(archive), ElementsAre("a.jpg", "a_2.jpg"));

  const Path folder = test.into_archive("backup.zip");
  create_folders(folder);
  test.run();
  test.run();
  EXPECT_THAT(files_below(folder),
              ElementsAre(testing::MatchesRegex("Tolvek_frameGrove_Export_[0-9-]{10}\\.zip"),
                          testing::MatchesRegex("Tolvek_frameGrove_Export_[0-9-]{10}(_2)?\\.zip")));
}

TEST(ExportJob, ARefusedStartLeavesTheSlotFreeAndEmitsNothing) {
  TestExport test;
  seed_root(test.db, test.folder / "locked", {.display_name = "Archiv", .read_only = true});
  const auto refusal = [&](const std::string& output_dir) {
    test.request.output_dir = output_dir;
    return failure_of([&] { test.start(); });
  };
  EXPECT_EQ(refusal(" \t"), "Kein Zielordner für den Export angegeben.");
  EXPECT_EQ(refusal(test.data_folder / "x"), "Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.");
  EXPECT_EQ(refusal(test.folder / "locked/a.zip"), "Zielordner liegt in einem schreibgeschützten Archiv ('Archiv').");
  test.choose(test.photos / "a.jpg");
  EXPECT_EQ(refusal(test.out), "Keine online verfügbaren Dateien zum Exportieren gefunden.");
  EXPECT_EQ(refusal(make_file(test.photos / "a.jpg") / "below"), "Zielordner Fehler: Not a directory (os error 20)");

  EXPECT_EQ(to_json(test.state.progress.copy()),
            R"({"is_exporting":false,"status":"idle","current":0,"total":0,"exported_ok":0,"failed":0,)"
            R"("output_dir":null,"output_path":null,"message":"Bereit","error":null})");
  EXPECT_THAT(test.messages(), IsEmpty());
}

TEST(ExportJob, AVanishedSourceIsCountedAndLeavesNoTrace) {
  TestExport test;
  const Path gone = test.photos / "gone/a.jpg";
  const Path there = make_file(test.photos / "a.jpg", "photo");
  const Path archive = test.out / "a.zip";
  // It opens, and fails at the first read.
  const Path unreadable = fmt::format("/proc/{}/mem", ::getpid());

  EXPECT_EQ(run_on(test, {gone}, {test.out}).message, "Keine Datei konnte exportiert werden.");
  EXPECT_EQ(run_on(test, {gone, there, unreadable}, {test.out}).message, "1 exportiert, 2 fehlgeschlagen.");
  EXPECT_EQ(run_on(test, {gone, unreadable, there, unreadable}, {test.out, archive}).message,
            "1 in a.zip exportiert, 3 fehlgeschlagen.");
  EXPECT_EQ(run_on(test, {gone}, {test.out, archive}).error,
            "Keine Dateien konnten in das ZIP-Archiv exportiert werden.");

  EXPECT_THAT(files_below(test.out), ElementsAre("a.jpg", "a.zip"));
  EXPECT_THAT(zip_entries(archive), ElementsAre("a.jpg"));
  output_of("unzip", {"-t", archive});
}

TEST(ExportJob, ClearsWhatARunThatHasEndedLeftInItsFolder) {
  TestExport test;
  const Path there = make_file(test.photos / "a.jpg", "photo");
  const int ended = run_in_a_process_that_dies();
  for (const std::string_view left : {"b.jpg.tmp.{}.0", ".a.zip.{}.3.part"})
    make_file(test.out / fmt::format(fmt::runtime(left), ended), "half");

  EXPECT_EQ(run_on(test, {there}, {test.out}).message, "a.jpg erfolgreich exportiert!");
  EXPECT_THAT(files_below(test.out), ElementsAre("a.jpg"));
}

TEST(ExportJob, AFullDiskLeavesNoPieceAndSparesTheOlderArchive) {
  TestExport test;
  test.choose(make_file(test.photos / "small.jpg", "fits"));
  test.choose(make_file(test.photos / "large.jpg", std::string(300'000, 'x')));
  const Path archive = make_file(test.out / "Export.zip", "older");
  const auto full_disk = limit_file_size(200'000);

  EXPECT_EQ(test.run().message, "1 exportiert, 1 fehlgeschlagen.");
  test.into_archive();
  test.request.asset_ids.push_back(test.request.asset_ids.front());
  const ExportProgress end = test.run();
  EXPECT_EQ(end.current, 2) << "Nothing more is tried once the archive is lost";
  EXPECT_EQ(end.message,
            "ZIP-Export fehlgeschlagen: ZIP-Archiv konnte nicht abgeschlossen werden: File too large (os error 27)");
  EXPECT_EQ(end.status, ExportStatus::error);
  EXPECT_EQ(end.output_path, std::nullopt);
  EXPECT_THAT(files_below(test.out), ElementsAre("Export.zip", "small.jpg"));
  EXPECT_EQ(read_file(archive), "older");
}

TEST(ExportJob, AnArchiveNeverTakesTheFoldersPlace) {
  TestExport test;
  const Path kept = make_file(test.out / "a.zip/kept.txt");
  EXPECT_EQ(run_on(test, {kept}, {test.out, kept.parent_path()}).error,
            "ZIP-Datei konnte nicht gespeichert werden: Is a directory (os error 21) / File exists (os error 17)");
  EXPECT_THAT(files_below(test.out), ElementsAre("a.zip/kept.txt"));
}

TEST(ExportJob, TakesNamesUpToTheLengthLimit) {
  TestExport test;
  const std::string stem(NAME_MAX - 4, 'n');
  test.choose(make_file(test.photos / (stem + ".jpg")));
  test.choose(make_file(test.photos / "second" / (stem + ".jpg")));
  EXPECT_EQ(test.run().message, "1 exportiert, 1 fehlgeschlagen.");

  const Path archive = test.into_archive(stem + ".zip");
  EXPECT_EQ(test.run().exported_ok, 2);
  EXPECT_THAT(files_below(test.out), ElementsAre(stem + ".jpg", stem + ".zip"));
  EXPECT_THAT(zip_entries(archive), ElementsAre(stem + ".jpg", stem + "_2.jpg"));
}

TEST(ExportJob, ACancelEndsFfmpegAndKeepsOnlyWhatIsWhole) {
  for (const bool as_archive : {false, true}) {
    const TemporaryFolder scratch;
    const Path pid_file = scratch / "pid";
    const StandInTool endless("ffmpeg",
                              fmt::format("echo half > \"$last\"; echo $$ > '{}'; exec sleep 1000", pid_file.native()));
    TestExport test;
    test.choose(make_photo(test.photos / "first.jpg"));
    test.choose_video(make_file(test.photos / "film.mp4"));
    test.choose(make_photo(test.photos / "last.jpg"));
    test.request.strip_gps = true;
    if (as_archive) test.into_archive();

    test.start();
    wait_until([&] { return is_file(pid_file) && read_file(pid_file).ends_with('\n'); });
    EXPECT_EQ(failure_of([&] { test.start(); }), "Ein Export läuft bereits.");
    if (as_archive)
      EXPECT_THAT(files_below(test.out), ElementsAre(testing::MatchesRegex("\\.Export\\.zip\\..*\\.part")));
    test.state.control.cancelled = true;

    const ExportProgress end = test.finish();
    EXPECT_FALSE(path_exists(Path("/proc") / trim(read_file(pid_file))));
    EXPECT_EQ(end.status, ExportStatus::cancelled);
    EXPECT_EQ(end.message, as_archive ? "ZIP-Export abgebrochen." : "Export abgebrochen (1 fertig).");
    EXPECT_EQ(end.current, 1);
    EXPECT_EQ(end.output_path, std::nullopt);
    EXPECT_EQ(join(files_below(test.out), " "), as_archive ? "" : "first.jpg");
  }
}

}  // namespace
}  // namespace grove
