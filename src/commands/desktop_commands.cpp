/*
 * Registers the quick commands that open the data folder, open or reveal a path named by the
 * caller, and give access to the licences. They share one thread, so a slow desktop call holds up
 * the quick calls behind it.
 */
#include "commands/app_state.h"
#include "commands/external_paths.h"
#include "commands/groups.h"
#include "commands/licenses.h"
#include "platform/desktop.h"

namespace grove {

void add_desktop_commands(CommandTable& table) {
  table.quick("open_data_dir", {}, [](AppState& app) {
    with_prefix("Datenordner konnte nicht geöffnet werden: ", [&] { open_path(app.paths.data_dir); });
  });
  // The path comes from the caller, so `open_external_path` checks it before anything is opened.
  table.quick("open_external_path", {"path"}, [](AppState&, const std::string& path) { open_external_path(path); });
  table.quick("reveal_in_explorer", {"path"}, [](AppState&, const std::string& path) { reveal_in_explorer(path); });
  table.quick("open_licenses_folder", {}, [](AppState&) { open_licenses_folder(); });
  table.quick("get_third_party_licenses", {}, [](AppState&) { return get_third_party_licenses(); });
}

}  // namespace grove
