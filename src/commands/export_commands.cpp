#include "commands/app_state.h"
#include "commands/groups.h"
#include "export/export_start.h"

namespace grove {

void add_export_commands(CommandTable& table) {
  // It asks the disk for every file, so it is no quick command.
  table.task("start_export", {"req"}, [](AppState& app, const ExportRequest& request) {
    return start_export({app.file_export, app.catalog_read, app.mounts, app.events, app.jobs, app.paths.data_dir},
                        request);
  });

  table.quick("cancel_export", {}, [](AppState& app) { app.file_export.control.cancelled = true; });

  table.quick("get_export_progress", {}, [](AppState& app) { return app.file_export.progress.copy(); });
}

}  // namespace grove
