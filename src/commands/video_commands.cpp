#include "commands/app_state.h"
#include "commands/groups.h"
#include "video/playback_info.h"

namespace grove {

void add_video_commands(CommandTable& table) {
  table.query("get_video_playback_info", {"assetId"}, [](AppState& app, AssetId id) {
    const MediaServer& server = app.media_server;
    return get_video_playback_info(app.catalog_read, id, server.port(), server.session_token());
  });
}

}  // namespace grove
