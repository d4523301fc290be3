#pragma once

#include "base/channel.h"
#include "media/ffmpeg.h"
#include "media/image.h"

namespace grove {

/// Feeds frames to ffmpeg on a thread of its own. A few buffers go round, so the renderer waits when it is that far
/// ahead. Destroying it kills ffmpeg.
class FrameWriter {
 public:
  /// Starts `command`, which reads RGB frames of `size` from "pipe:0". Setting `cancelled` kills it.
  FrameWriter(const FfmpegCommand& command, PixelSize size, const std::atomic<bool>& cancelled);
  FrameWriter(const FrameWriter&) = delete;
  ~FrameWriter();

  /// Waits for a free buffer, lets `draw` fill all of it, and queues it.
  void hand_frame_to_writer(const std::function<void(Image&)>& draw);

  /// Writes what is queued and waits for ffmpeg to end. Once.
  ProcessOutput finish();

 private:
  void ffmpeg_stdin_writer();

  FfmpegFeed ffmpeg_;
  Channel<Image> free_buffers_;
  Channel<Image> frames_;
  std::future<void> writer_;
};

}  // namespace grove
