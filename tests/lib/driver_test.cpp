#include "base/text.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "support/test_models.h"

namespace grove {
namespace {

ProcessOutput run_driver(const Path& data_folder, const std::string& input,
                         const Path& program_folder = *executable_folder()) {
  const ScopedVariable data("TOLVEK_DATA_DIR", data_folder);
  return run_process({"sh", {"-c", R"(printf %s "$1" | "$0")", program_folder / "framegrove-driver", input}},
                     kNoTimeLimit);
}

TEST(Driver, AnswersEveryLineWithEventsBeforeTheirAnswer) {
  const TemporaryFolder folder;
  const auto result = run_driver(folder.path(), R"(nonsense
{"args":{"paused":"}\",", "paused":true}, "id":"a", "command":"set_scan_paused"}
{"id":2,"command":"set_scan_paused","args":{"paused":true}})");

  EXPECT_EQ(result.exit_code, 0);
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
  std::filesystem::copy_file(*executable_folder() / "framegrove-driver", folder / "framegrove-driver");

  const auto result = run_driver(folder / "data", R"({"id":1,"command":"semantic_search","args":{"query":"rot"}}
{"id":2,"command":"get_settings","args":{}})",
                                 folder.path());

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.standard_output, HasSubstr(R"({"id":1,"error":"ONNX Environment Init Fehler: )"));
  EXPECT_THAT(result.standard_output, HasSubstr(R"({"id":2,"ok":{)"));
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
  EXPECT_THAT(files_below(folder.path()), ElementsAre("catalog.sqlite"));
}

}  // namespace
}  // namespace grove
