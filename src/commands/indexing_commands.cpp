#include "commands/app_state.h"
#include "commands/groups.h"

namespace grove {

void add_indexing_commands(CommandTable& table) {
  table.quick("get_scan_progress", {}, [](AppState& app) { return snapshot_scan_progress(app.scan); });

  table.quick("set_scan_paused", {"paused"}, [](AppState& app, bool paused) {
    set_scan_paused(app.scan, paused);
    emit_scan_progress(app.events, app.scan);
    return snapshot_scan_progress(app.scan);
  });

  table.query("list_root_folders", {}, [](AppState& app) { return list_root_folders(*app.catalog_read.lock()); });
}

}  // namespace grove
