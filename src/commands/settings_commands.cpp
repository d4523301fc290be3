/*
 * Reads and replaces the settings: new ones are swapped in, then saved, and reach the window only
 * when the theme differs from the former one.
 */
#include "commands/app_state.h"
#include "commands/groups.h"

namespace grove {

void add_settings_commands(CommandTable& table) {
  table.quick("get_settings", {}, [](AppState& app) { return app.settings.get(); });

  table.quick("update_settings", {"settings"}, [](AppState& app, const AppSettings& settings) {
    const AppSettings former = app.settings.replace(settings);
    app.settings.save_settings();
    if (settings.theme != former.theme) apply_theme(app.window, settings.theme);
    return settings;
  });
}

}  // namespace grove
