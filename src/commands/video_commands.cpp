/*
 * Registers the commands for playing and converting videos. Playback information combines the
 * catalog with the port and session token of the app's media server. Conversions are started by a
 * task, while quick commands list the jobs and pass on requests to cancel one by its id.
 */
#include "commands/app_state.h"
#include "commands/groups.h"
#include "video/playback_info.h"

namespace grove {

void add_video_commands(CommandTable& table) {
  table.query("get_video_playback_info", {"assetId"}, [](AppState& app, AssetId id) {
    const MediaServer& server = app.media_server;
    return get_video_playback_info(app.catalog_read, id, server.port(), server.session_token());
  });

  // It asks the disk for every video, so it is no quick command.
  table.task("start_archive_convert", {"req"}, [](AppState& app, const ConvertRequest& request) {
    return app.convert_jobs.start_convert_jobs(request, app.paths.data_dir);
  });

  table.quick("cancel_convert_job", {"jobId"},
              [](AppState& app, const std::string& job_id) { app.convert_jobs.request_convert_cancel(job_id); });

  table.quick("get_convert_jobs", {}, [](AppState& app) { return app.convert_jobs.jobs(); });
}

}  // namespace grove
