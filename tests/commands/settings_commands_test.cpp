/*
 * Drives the settings commands through a TestApp and follows a changed theme to the command's
 * answer, the window and the file in the data folder. One test restarts the app to see the change
 * come back, the other makes the save fail.
 */
#include "settings/settings.h"
#include "support/app/test_app.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(SettingsCommands, AChangeIsSavedAppliedAndThereAfterARestart) {
  TestApp app;
  EXPECT_FALSE(path_exists(app.data_folder() / "settings.json"));

  const AppSettings changed{.theme = "dark", .root_order = {RootId(2), RootId(1)}};
  EXPECT_EQ(to_json(app.call("update_settings", json_object("settings", changed))), to_json(changed));
  EXPECT_EQ(app.window.theme(), WindowTheme::dark);

  // Back to light first, so that the dark found below comes from the restart and not from the
  // earlier call.
  app.window.set_theme(WindowTheme::light);
  app.restart();
  EXPECT_EQ(to_json(app.call("get_settings")), to_json(changed));
  EXPECT_EQ(app.window.theme(), WindowTheme::dark);
}

TEST(SettingsCommands, AFailedSaveKeepsTheChangeInMemoryButNotTheTheme) {
  TestApp app;
  // A folder of the file's name makes the save fail.
  make_file(app.data_folder() / "settings.json/in the way");

  EXPECT_THAT(app.refusal("update_settings", json_object("settings", AppSettings{.theme = "dark"})),
              StartsWith("Is a directory"));
  EXPECT_EQ(to_json(app.call("get_settings")["theme"]), "\"dark\"");
  EXPECT_EQ(app.window.theme(), WindowTheme::light);
}

}  // namespace
}  // namespace grove
