/*
 * Sends a fixed set of frame buffers round between the renderer and a writing thread, through one
 * channel for free and one for filled buffers.
 */
#include "slideshow/frame_writer.h"

#include "base/scope_exit.h"

namespace grove {
namespace {

constexpr int kBufferCount = 4;

}  // namespace

FrameWriter::FrameWriter(const FfmpegCommand& command, PixelSize size, const std::atomic<bool>& cancelled)
    : ffmpeg_(with_prefix("FFmpeg starten fehlgeschlagen: ", [&] { return FfmpegFeed(command, &cancelled); })) {
  for (int i = 0; i < kBufferCount; ++i) free_buffers_.send(Image::blank(size));
  writer_ = std::async(std::launch::async, [this] { ffmpeg_stdin_writer(); });
}

FrameWriter::~FrameWriter() {
  // Closing ends the writer's loop, and the kill is for a write under way. `writer_` is declared
  // last, so it is destroyed first and waits for the thread while the channels still exist.
  frames_.close();
  ffmpeg_.kill();
}

void FrameWriter::hand_frame_to_writer(const std::function<void(Image&)>& draw) {
  auto buffer = free_buffers_.receive();
  if (!buffer) fail("FFmpeg-Pipe Schreibthread unerwartet beendet");
  draw(*buffer);
  if (!frames_.send(std::move(*buffer))) fail("FFmpeg-Pipe geschlossen");
}

ProcessOutput FrameWriter::finish() {
  frames_.close();
  writer_.get();
  return with_prefix("FFmpeg Prozessfehler: ", [&] { return ffmpeg_.finish(); });
}

void FrameWriter::ffmpeg_stdin_writer() {
  // Runs after a failed write too, so a renderer waiting for a buffer gets none instead of waiting
  // for ever.
  const ScopeExit release_renderer([&] {
    frames_.close();
    free_buffers_.close();
  });
  while (auto frame = frames_.receive()) {
    with_prefix("FFmpeg-Pipe Schreibfehler: ", [&] { ffmpeg_.write(frame->bytes()); });
    free_buffers_.send(std::move(*frame));
  }
}

}  // namespace grove
