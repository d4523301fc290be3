/*
 * Checks what the desktop commands hand to the default program and what they refuse to hand over.
 * The first test registers a recording script as the handler, calls one command after another and
 * compares the path the script noted. The second passes paths that must be refused and compares
 * the answers word for word.
 */
#include "platform/environment.h"
#include "support/app/test_app.h"
#include "support/testing.h"

namespace grove {
namespace {

/// Makes a script the default program for folders and texts. Answers the file in which it notes what it opens.
Path install_recording_program() {
  const Path log = *user_data_folder() / "opened";
  // Appending lets a path that is opened twice show as two lines, where overwriting would hide the
  // second.
  const Path script = make_script(*user_data_folder() / "record", fmt::format("echo \"$1\" >> '{}'", log.native()));
  make_file(*user_data_folder() / "applications/record.desktop",
            fmt::format("[Desktop Entry]\nType=Application\nName=Record\nExec={} %f\n", script.native()));
  make_file(*user_data_folder() / "applications/mimeapps.list",
            "[Default Applications]\ntext/plain=record.desktop\ninode/directory=record.desktop\n");
  return log;
}

TEST(DesktopCommands, HandThePathToTheDefaultProgram) {
  const Path log = install_recording_program();
  TestApp app;
  // The space, the colon, `$(x)` and the upper-case ending would not survive a shell or a careless
  // reading as a URL, so the log shows whether the path went through unchanged.
  const Path note = make_file(app.folder / "12:30 $(x).TXT", "text");
  const auto expect_opened = [&](const Path& path) {
    // The script runs as a process of its own. Waiting for the newline keeps the comparison from
    // reading a line half written.
    wait_until([&] { return is_file(log) && read_file(log).ends_with('\n'); });
    EXPECT_EQ(read_file(log), path.string() + "\n");
    // Without the removal the old line would end the next wait at once.
    remove_file(log);
  };

  app.call("open_external_path", json_object("path", note));
  expect_opened(note);
  // There is no file manager on the bus.
  app.call("reveal_in_explorer", json_object("path", note));
  expect_opened(app.folder.path());
  app.call("open_data_dir");
  expect_opened(app.data_folder());
  app.call("open_licenses_folder");
  expect_opened(*executable_folder() / "resources/licenses");
  EXPECT_THAT(to_json(app.call("get_third_party_licenses")), StartsWith("\"Tolvek frameGrove — Third-Party"));
}

TEST(DesktopCommands, RefuseWhatMightRunAsCode) {
  TestApp app;
  const std::string folder = app.folder.path();
  make_file(folder + "/README");
  // The link ends in `.jpg` but leads to `run.Desktop`. The refusal expected below names
  // '.desktop', so the check goes by the link's target and ignores case.
  std::filesystem::create_symlink(make_file(folder + "/run.Desktop"), folder + "/photo.jpg");

  const std::pair<std::string, std::string> cases[] = {
      {" ", "Kein Dateipfad angegeben."},
      {"//nas/a.jpg", "Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden."},
      {folder + "/photo.jpg ", "Ungültiger Dateiname."},
      {" /missing.jpg", "Datei nicht gefunden:  /missing.jpg"},
      {folder + "/README", "Dateien ohne Dateiendung können hier nicht direkt geöffnet werden."},
      {folder + "/photo.jpg", "Dateityp '.desktop' kann aus Sicherheitsgründen hier nicht direkt geöffnet werden."},
  };
  for (const auto& [path, message] : cases)
    EXPECT_EQ(app.refusal("open_external_path", json_object("path", path)), message);
  EXPECT_EQ(app.refusal("reveal_in_explorer", json_object("path", "/missing")), "Pfad nicht gefunden: /missing");
}

}  // namespace
}  // namespace grove
