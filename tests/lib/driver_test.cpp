/*
 * Runs the real driver program and checks its line protocol, its start on missing or damaged
 * parts, and what is left after it is killed. Tests that need just the output of a fixed input go
 * through `run_driver`; those that must react while the program runs use `Driver`. Both find their
 * data folder through `TOLVEK_DATA_DIR`, which therefore has to be set before the process starts.
 */
#include "driver.h"

#include <csignal>

#include "base/scope_exit.h"
#include "base/text.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "support/test_media.h"
#include "support/test_models.h"
#include "xmp/sidecar_file.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

ProcessOutput run_driver(const Path& data_folder, const std::string& input,
                         const Path& program_folder = *executable_folder()) {
  const ScopedVariable data("TOLVEK_DATA_DIR", data_folder);
  // The argument after the script becomes `$0`, the driver, and the next one `$1`, the input.
  // `printf %s` passes it on unchanged, the end of the pipe closes the program, and the exit code
  // is that of the last command in the pipe, the driver.
  return run_process({"sh", {"-c", R"(printf %s "$1" | "$0")", program_folder / "framegrove-driver", input}},
                     kNoTimeLimit);
}

TEST(Driver, AnswersEveryLineWithEventsBeforeTheirAnswer) {
  const TemporaryFolder folder;
  // The second line has its keys in another order, a text as its id and a string with a brace and
  // an escaped quote, which must not end the arguments early. The third has no line break after it
  // and is still answered.
  const auto result = run_driver(folder.path(), R"(nonsense
{"args":{"paused":"}\",", "paused":true}, "id":"a", "command":"set_scan_paused"}
{"id":2,"command":"set_scan_paused","args":{"paused":true}})");

  EXPECT_EQ(result.exit_code, 0);
  // Three lines give four: the event that the last command causes comes before that command's
  // answer.
  EXPECT_THAT(
      split(trim(result.standard_output), "\n"),
      ElementsAre(
          StartsWith(R"({"id":null,"error":"invalid request: )"),
          R"({"id":"a","error":"invalid args `paused` for command `set_scan_paused`: duplicate field `paused`"})",
          StartsWith(R"({"event":"scan-progress","payload":{"is_scanning":false,"is_paused":true,)"),
          testing::AllOf(StartsWith(R"({"id":2,"ok":{)"),
                         testing::EndsWith(R"("phase":"idle","progress_pct":0.0,"errors":0,"message":"Bereit"}})"))));
}

TEST(Driver, WorksWithoutTheInferenceLibrary) {
  const TemporaryFolder folder;
  install_test_models(folder / "resources/models");
  // Copied alone into an empty place, so that no library lies beside it.
  std::filesystem::copy_file(*executable_folder() / "framegrove-driver", folder / "framegrove-driver");

  const auto result = run_driver(folder / "data", R"({"id":1,"command":"semantic_search","args":{"query":"rot"}}
{"id":2,"command":"get_settings","args":{}})",
                                 folder.path());

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.standard_output, HasSubstr(R"({"id":1,"error":"ONNX Environment Init Fehler: )"));
  // The failed search does not end the program: the next command still gets its answer.
  EXPECT_THAT(result.standard_output, HasSubstr(R"({"id":2,"ok":{)"));
}

TEST(Driver, ClearsTheUnfinishedFilesOfARunThatHasEndedFromItsDataFolder) {
  const TemporaryFolder folder;
  // The id of a process that is gone, put into the names below as in `settings.json.tmp.<id>.0`,
  // marks the files as left by an ended run.
  const int ended = run_in_a_process_that_dies();
  const std::string_view left[] = {"settings.json.tmp.{}.0", "models/clip.onnx.tmp.{}.1",
                                   "cache/thumbs_256/7.jpg.tmp.{}.2", "cache/faces/3.jpg.tmp.{}.3"};
  for (const std::string_view name : left) make_file(folder / fmt::format(fmt::runtime(name), ended), "half");

  const ScopedVariable data("TOLVEK_DATA_DIR", folder.path());
  const Driver driver;
  // Waits, since the clearing may still be going on when the driver gives its first answer.
  wait_until([&] {
    return std::ranges::none_of(files_below(folder.path()),
                                [](const std::string& name) { return name.find(".tmp.") != std::string::npos; });
  });
}

TEST(Driver, ACatalogThatIsNoDatabaseIsFatalAndStaysUntouched) {
  const TemporaryFolder folder;
  const std::string content(5000, 'x');
  make_file(folder / "catalog.sqlite", content);

  const auto result = run_driver(folder.path(), "");
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_EQ(result.standard_error,
            "Konnte SQLite-Datenbank nicht öffnen: SQLite PRAGMA Fehler: file is not a database\n");
  EXPECT_EQ(read_file(folder / "catalog.sqlite"), content);
  // Not even a journal may appear beside the file.
  EXPECT_THAT(files_below(folder.path()), ElementsAre("catalog.sqlite"));
}

TEST(Driver, ItsToolsTheirChildrenAndItsGuardianEndWhenItIsKilled) {
  const TemporaryFolder folder;
  make_video(folder / "photos/tape.avi", {.seconds = 1});
  // Written under another name and then moved, so that the file is complete as soon as it can be
  // seen. It holds the ids of the tool, its sleeping child and the guardian.
  const Path ids_file = folder / "ids";
  // The driver's main thread has started one process of its own: the guardian.
  const StandInTool stuck("ffprobe", fmt::format(R"(sleep 1000 & guardian=$(cat /proc/$PPID/task/$PPID/children)
    echo $$ $! $guardian > '{0}.new'; mv '{0}.new' '{0}'; wait)",
                                                 ids_file.native()));
  const ScopedVariable data("TOLVEK_DATA_DIR", folder / "data");

  Driver driver;
  driver.send("add_root_folders_batch", link_request({folder / "photos"}));
  driver.send("trigger_scan", {});
  wait_until([&] { return is_file(ids_file); });
  const std::string ids = read_file(ids_file);
  ASSERT_EQ(split_words(ids).size(), 3U) << ids;
  const ScopeExit leave_none([&] {
    for (const std::string_view id : split_words(ids)) {
      // An id that does not parse compares as not greater than 0 and is skipped. Zero must never
      // get through, as `kill` would then signal the test's own process group.
      if (const auto number = parse_integer(id); number > 0) ::kill(static_cast<pid_t>(*number), SIGKILL);
    }
  });

  driver.kill_after({});
  // The others end only after the driver has, each in its own time, so their end is awaited and
  // not checked at once.
  for (const std::string_view id : split_words(ids)) wait_until([&] { return has_ended(id); });
}

TEST(Driver, ARatingAnsweredBeforeAKillReachesItsSidecarAtTheNextStart) {
  const TemporaryFolder folder;
  const Path photo = make_photo(folder / "photos/a.jpg");
  const Path sidecar = folder / "photos/a.jpg.xmp";
  make_file(sidecar, render_sidecar_xmp({{}, {}, 1}));
  const ScopedVariable data("TOLVEK_DATA_DIR", folder / "data");
  // Opens the catalog anew each time and so sees what the driver has written since; the single
  // photo makes a `WHERE` needless.
  const auto rating = [&] {
    return open_read_connection(folder / "data/catalog.sqlite", {}).query_value<int>("SELECT rating FROM assets");
  };
  {
    Driver driver;
    driver.call("add_root_folders_batch", link_request({folder / "photos"}));
    driver.scan();
    driver.call("import_xmp_sidecars", json_object("rootId", 1));
  }
  ASSERT_EQ(rating(), 1);

  // Killed as the sidecar is about to be replaced, after the rating was answered: nothing else renames in this run.
  Driver killed({"strace",
                 {"-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-e",
                  "inject=rename,renameat,renameat2:signal=SIGKILL"}});
  // Sent and not called, because the driver is expected to die; `wait` then reads what it said
  // before that, and the answer must be among it.
  const int rated = killed.send("set_asset_rating", json_object("assetId", 1, "rating", 4));
  killed.wait();
  ASSERT_TRUE(killed.result_of(rated));
  // The kill came before the rename took effect: the old sidecar still says 1 and the new text
  // lies in the temporary file.
  ASSERT_EQ(read_sidecar(photo)->rating, 1);
  ASSERT_THAT(files_below(folder / "photos"), Contains(StartsWith("a.jpg.xmp.tmp.")));

  // Starting and closing must be enough to write the promised sidecar; no command asks for it.
  Driver().close();
  EXPECT_EQ(read_sidecar(photo)->rating, 4);
  // The killed write's temporary file goes with the start, without a scan.
  EXPECT_THAT(files_below(folder / "photos"), ElementsAre("a.jpg", "a.jpg.xmp"));
  // Reading the sidecar back must not undo the rating in the catalog.
  Driver driver;
  driver.call("import_xmp_sidecars", json_object("rootId", 1));
  EXPECT_EQ(rating(), 4);
}

}  // namespace
}  // namespace grove
