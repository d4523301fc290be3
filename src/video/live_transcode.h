#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "platform/process.h"
#include "video/http.h"
#include "video/stream_options.h"

namespace grove {

struct TranscodeLimits {
  /// How many transcodes may run at once.
  int permits = 4;
  /// How long a further one waits for its turn.
  std::chrono::milliseconds permit_time = std::chrono::seconds(5);
  /// How long ffmpeg may write nothing before it is given up.
  std::chrono::milliseconds silence_time = std::chrono::seconds(30);
  /// How long the client may take nothing before it is given up, so that one that never reads holds no permit.
  std::chrono::milliseconds stall_time = std::chrono::seconds(15);
};

/// The ffmpeg run that writes the open `video` to its standard output as fragmented MP4, in H.264 and AAC. It reads the
/// video through the descriptor, by no name; `name` is for messages.
Command live_transcode_command(std::shared_ptr<const Descriptor> video, const Path& name, const StreamOptions& options);

/// Answers requests with a video that is re-encoded while it is sent. Any thread.
class LiveTranscoder {
 public:
  explicit LiveTranscoder(const TranscodeLimits& limits) : limits_(limits), free_permits_(limits.permits) {}

  /// Returns when ffmpeg has ended; a slow client slows it down. Throws an `HttpError` when it cannot begin, and fails
  /// when the client goes away.
  void stream_live_transcode(const Socket& client, const RequestHead& request, std::shared_ptr<const Descriptor> video,
                             const Path& name, const StreamOptions& options, const std::stop_token& stop);

 private:
  void take_permit(const std::stop_token& stop);
  void return_permit();

  const TranscodeLimits limits_;
  std::mutex mutex_;
  std::condition_variable_any permit_returned_;
  int free_permits_;
};

}  // namespace grove
