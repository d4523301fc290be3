/*
 * Re-encodes a video with ffmpeg and passes the output on to the client as it appears. A request
 * first takes one of a limited number of permits, then starts ffmpeg, sends the head and forwards
 * the output in chunks. Up to the head, a failure can still become an HTTP error; after it, the
 * client can only see the body break off. The permit count is shared by all requests and guarded
 * by the mutex.
 */
#include "video/live_transcode.h"

#include <array>

#include "base/scope_exit.h"
#include "media/ffmpeg.h"
#include "video/encoders.h"
#include "video/video_filter.h"

namespace grove {
namespace {

constexpr double kSmallestSeekSeconds = 0.05;
constexpr std::size_t kChunkSize = 32'768;

std::vector<std::string> live_transcode_encoder_args() {
  // Each keyframe starts a new fragment of the MP4, so 48 frames keep fragments short: 2 seconds
  // at 24 frames a second.
  return h264_encode_args({.crf = 21, .preset = "ultrafast", .gop = 48, .live = true});
}

// The length is unknown until ffmpeg has ended, hence chunks instead of a Content-Length.
std::string answer_head(const RequestHead& request) {
  return fmt::format(
      "HTTP/1.1 200 OK\r\n"
      "Content-Type: video/mp4\r\n"
      "Transfer-Encoding: chunked\r\n"
      "{}"
      "Cache-Control: no-store\r\n"
      "Connection: close\r\n\r\n",
      allowed_cors_origin(request.origin));
}

ChildProcess start_ffmpeg(const Command& command) {
  try {
    return {command, {.output = Stream::pipe}};
  } catch (const SystemFailure&) {
    throw HttpError(500, "FFmpeg Spawn Failed");
  }
}

/// The empty chunk that ends a body is sent only when the output has ended, so a client can tell that from a stall.
void forward_in_chunks(const Descriptor& output, const Socket& client, const TranscodeLimits& limits) {
  std::array<char, kChunkSize> buffer;
  // The silence limit starts afresh with each chunk, so it does not bound the whole stream.
  while (client.wait_for_data_to_send(output, deadline_in(limits.silence_time))) {
    const std::size_t count = output.read_some(buffer);
    // A full buffer is announced as "8000", its size in hexadecimal. At the end of the output the
    // count is 0, and the same format yields the closing "0" chunk.
    client.send(fmt::format("{:x}\r\n{}\r\n", count, std::string_view(buffer.data(), count)), limits.stall_time);
    if (count == 0) return;
  }
}

}  // namespace

Command live_transcode_command(std::shared_ptr<const Descriptor> video, const Path& name,
                               const StreamOptions& options) {
  auto ffmpeg = FfmpegCommand::ffmpeg();
  ffmpeg.add({"-v", "error", "-err_detect", "ignore_err", "-fflags", "+genpts+discardcorrupt"});
  // Before the input, so that ffmpeg jumps there instead of decoding its way.
  if (options.start > kSmallestSeekSeconds) ffmpeg.add({"-ss", fmt::format("{:.3f}", options.start)});
  // The question mark lets a video without sound through. The output is fragmented because a pipe
  // cannot be rewound to complete an ordinary MP4 index.
  return ffmpeg.input(std::move(video), name)
      .add({"-map", "0:v:0", "-map", "0:a:0?", "-vf", build_video_filter(options.deint, options.aspect)})
      .add(live_transcode_encoder_args())
      .add({"-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "160k", "-ac", "2", "-ar", "48000"})
      .add({"-movflags", "frag_keyframe+empty_moov+default_base_moof", "-f", "mp4", "pipe:1"})
      .command();
}

void LiveTranscoder::stream_live_transcode(const Socket& client, const RequestHead& request,
                                           std::shared_ptr<const Descriptor> video, const Path& name,
                                           const StreamOptions& options, const std::stop_token& stop) {
  if (request.method == "HEAD") {
    client.send(answer_head(request));
    return;
  }
  take_permit(stop);
  // Declared before ffmpeg and so destroyed after it: the permit comes back only once the process
  // object is gone, also when sending throws.
  const ScopeExit after_ffmpeg_has_ended([&] { return_permit(); });

  const ChildProcess ffmpeg = start_ffmpeg(live_transcode_command(std::move(video), name, options));
  client.send(answer_head(request), limits_.stall_time);
  forward_in_chunks(ffmpeg.output, client, limits_);
}

void LiveTranscoder::take_permit(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // A stop request ends the wait early, with the same 503 if no permit is free.
  if (!permit_returned_.wait_for(lock, stop, limits_.permit_time, [&] { return free_permits_ > 0; }))
    throw HttpError(503, "Too Many Active Streams");
  --free_permits_;
}

void LiveTranscoder::return_permit() {
  const std::lock_guard lock(mutex_);
  ++free_permits_;
  // One permit lets one request in, so waking one is enough.
  permit_returned_.notify_one();
}

}  // namespace grove
