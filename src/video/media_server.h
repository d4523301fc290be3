#pragma once

#include <chrono>
#include <string>

#include "base/jobs.h"
#include "db/assets.h"
#include "platform/mounts.h"
#include "video/http.h"
#include "video/live_transcode.h"

namespace grove {

struct MediaServerLimits {
  /// For the whole head of a request.
  std::chrono::milliseconds head_time = std::chrono::seconds(5);
  TranscodeLimits transcode;
};

/// Serves the catalog's videos to the page, on the loopback interface, at "/stream/<session token>/<asset id>". Each
/// connection has a thread of its own, so a slow client or a dead drive holds up nobody else.
class MediaServer {
 public:
  /// Listens until it is destroyed. `connection` is its own, so that no long query delays a video. A file is served
  /// only while its root is mounted by `mounts`, and only from inside that root.
  MediaServer(CatalogConnection connection, const MountTable& mounts, const MediaServerLimits& limits = {});

  /// 0 when no port could be had. The program then runs without playback.
  std::uint16_t port() const { return listener_ ? listener_->port() : 0; }

  /// The secret of this run, without which nothing is served. It belongs in no log.
  const std::string& session_token() const { return session_token_; }

 private:
  void accept_connections(const std::stop_token& stop);
  void serve_media_request(const Socket& client, const std::stop_token& stop);
  void handle_media_request(const Socket& client, const RequestHead& request, const std::stop_token& stop);
  std::shared_ptr<const Descriptor> served_file(const Asset& video);

  const std::chrono::milliseconds head_time_;
  const std::string session_token_;
  Catalog catalog_;
  const MountTable& mounts_;
  LiveTranscoder transcoder_;
  std::optional<LoopbackListener> listener_;
  /// Last, so that they have ended before the rest goes.
  JobThreads threads_;
};

}  // namespace grove
