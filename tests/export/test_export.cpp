/*
 * Carries the export tests from a catalogued file to a finished export, and runs the outside
 * programs that inspect the result. `choose` fills the request, `start` hands it to the job
 * threads, and `finish` waits for them and checks the final state.
 */
#include "export/test_export.h"

#include "base/text.h"
#include "db/asset_paths.h"
#include "platform/process.h"

namespace grove {

Path TestExport::choose(const Path& file, const SeededAsset& asset) {
  const AssetId id = seed_asset(db, root, file.lexically_relative(photos), asset);
  // As a scan would have seen it.
  if (const auto status = try_file_status(file, Links::keep)) store_file_identity(db, id, status->identity);
  request.asset_ids.push_back(id);
  return file;
}

Path TestExport::into_archive(const std::string& name) {
  request.as_zip = true;
  // For an archive, `output_dir` holds the path of the ZIP file itself.
  request.output_dir = out / name;
  return out / name;
}

ExportProgress TestExport::start() {
  return start_export({state, catalog, mounts, events, jobs, data_folder}, request);
}

ExportProgress TestExport::finish() {
  // Joining comes first, so that the job can no longer change the state that is copied next. The
  // last event must tell the same as that state.
  jobs.join();
  ExportProgress progress = state.progress.copy();
  EXPECT_FALSE(progress.is_exporting);
  EXPECT_EQ(to_json(events.payloads("export-progress").back()), to_json(progress));
  return progress;
}

ExportProgress TestExport::run() {
  start();
  return finish();
}

std::vector<std::string> TestExport::messages() const {
  std::vector<std::string> messages;
  for (const JsonValue& payload : events.payloads("export-progress"))
    messages.push_back(from_json<std::string>(payload["message"]));
  return messages;
}

std::string output_of(const Path& program, const std::vector<std::string>& arguments) {
  const ProcessOutput output = run_process({program, arguments}, kNoTimeLimit);
  EXPECT_EQ(output.exit_code, 0) << program << ": " << output.standard_error << output.standard_output;
  return output.standard_output;
}

std::vector<std::string> zip_entries(const Path& archive, const std::string& expression) {
  // `testzip` reads every entry and compares its checksum. The expression has to yield strings,
  // and its own braces survive because fmt replaces only those in the format text.
  const std::string script = fmt::format(
      "import json, sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "print(json.dumps([{} for e in z.infolist()]))",
      expression);
  return from_json<std::vector<std::string>>(parse_json(output_of("python3", {"-c", script, archive})));
}

}  // namespace grove
