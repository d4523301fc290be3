#include "video/media_server.h"

#include <algorithm>

#include "base/text.h"
#include "db/asset_paths.h"
#include "platform/random.h"
#include "video/direct_stream.h"
#include "video/playback_info.h"
#include "volumes/root_guard.h"

namespace grove {
namespace {

constexpr std::size_t kTokenBytes = 16;
/// A lasting failure, such as having no descriptor left, must not keep a processor busy.
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};
constexpr std::chrono::seconds kClosingTime{1};

/// Takes as long for a nearly right guess as for a wrong one.
bool equals_secret(std::string_view guess, std::string_view secret) {
  if (guess.size() != secret.size()) return false;
  int difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) difference |= guess[i] ^ secret[i];
  return difference == 0;
}

AssetId requested_asset(std::string_view path, std::string_view session_token) {
  path.remove_prefix(std::min(path.find_first_not_of('/'), path.size()));
  const auto segments = split(path, "/");
  if (segments.size() != 3 || segments[0] != "stream") throw HttpError(404, "Not Found");
  if (!equals_secret(segments[1], session_token)) throw HttpError(403, "Forbidden");
  const auto id = parse_integer(segments[2]);
  if (!id) throw HttpError(400, "Invalid Asset ID");
  return AssetId(*id);
}

std::string preflight_answer(const RequestHead& request) {
  return fmt::format(
      "HTTP/1.1 204 No Content\r\n"
      "{}"
      "Access-Control-Allow-Methods: GET, HEAD, OPTIONS\r\n"
      "Access-Control-Allow-Headers: Range\r\n"
      "Connection: close\r\n\r\n",
      allowed_cors_origin(request.origin));
}

}  // namespace

MediaServer::MediaServer(CatalogConnection connection, const MountTable& mounts, const MediaServerLimits& limits)
    : head_time_(limits.head_time),
      session_token_(random_hex(kTokenBytes)),
      catalog_(std::move(connection)),
      mounts_(mounts),
      transcoder_(limits.transcode) {
  try {
    listener_.emplace();
  } catch (const Failure& failure) {
    log_warning(fmt::format("Konnte lokalen Media-Server nicht binden: {}", failure.what()));
    return;
  }
  threads_.spawn("media-server", [this](const std::stop_token& stop) { accept_connections(stop); });
}

void MediaServer::accept_connections(const std::stop_token& stop) {
  const std::stop_callback interrupt(stop, [&] { listener_->interrupt(); });
  while (!stop.stop_requested()) {
    try {
      const auto client = std::make_shared<Socket>(listener_->accept());
      threads_.spawn("media-request", [this, client, stop](const std::stop_token&) {
        const std::stop_callback hang_up(stop, [&] { client->interrupt(); });
        // There is nobody to tell of a failure: the client sees its answer end early.
        ignoring_failure([&] { serve_media_request(*client, stop); });
        client->finish(deadline_in(kClosingTime));
      });
    } catch (const std::runtime_error&) {
      sleep_unless_stopped(stop, kPauseAfterFailedAccept);
    }
  }
}

void MediaServer::serve_media_request(const Socket& client, const std::stop_token& stop) {
  const auto bytes = read_request_head(client, deadline_in(head_time_));
  if (!bytes) return;
  const auto request = parse_request_head(*bytes);
  try {
    if (!request) throw HttpError(400, "Bad Request");
    handle_media_request(client, *request, stop);
  } catch (const HttpError& error) {
    write_http_error(client, error, request ? request->origin : std::nullopt);
  }
}

void MediaServer::handle_media_request(const Socket& client, const RequestHead& request, const std::stop_token& stop) {
  if (request.method == "OPTIONS") {
    client.send(preflight_answer(request));
    return;
  }
  if (request.method != "GET" && request.method != "HEAD") throw HttpError(405, "Method Not Allowed");

  const std::string_view target = request.target;
  const auto [path, query] = split_once(target, '?').value_or(std::pair(target, std::string_view()));
  const auto video = fetch_asset_detail(catalog_, requested_asset(path, session_token_));
  if (!video) throw HttpError(404, "Asset Not Found");
  if (!video->item.is_online) throw HttpError(404, "File Offline");

  const auto file = served_file(video->item);

  const StreamOptions options = parse_stream_options(query);
  if (is_served_directly(options, is_direct_compatible(*video))) {
    stream_file(client, request, *file, video->item.abs_path);
  } else {
    transcoder_.stream_live_transcode(client, request, file, video->item.abs_path, options, stop);
  }
}

std::shared_ptr<const Descriptor> MediaServer::served_file(const Asset& video) {
  // Another disk may be mounted in place of the root's, a link put in place of the file or of a folder on its way may
  // lead anywhere, and a hard link to any file may have taken its name.
  std::optional<Path> root_folder;
  std::optional<FileIdentity> identity;
  {
    const auto db = catalog_.lock();
    root_folder = mounted_root_folder(*db, mounts_, video.root_id);
    identity = select_file_identity(*db, video.id);
  }
  std::optional<CheckedFile> reached;
  std::optional<Descriptor> file;
  try {
    if (root_folder) reached = reach_root_file(*root_folder, video.rel_path);
    if (reached) file = open_catalogued_file(*reached, identity);
  } catch (const SystemFailure&) {
    // It has gone since it was reached.
    throw HttpError(404, "File Offline");
  } catch (const Failure&) {
    // A link, on its way or in its place.
    throw HttpError(403, "Forbidden");
  }
  if (!reached) throw HttpError(404, "File Offline");
  if (!file) throw HttpError(403, "Forbidden");
  return std::make_shared<const Descriptor>(std::move(*file));
}

}  // namespace grove
