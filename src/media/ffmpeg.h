#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

// Every call of ffmpeg and ffprobe is put together here, because neither can be handed a path as it is: they read
// options, protocols and number patterns out of names, and follow playlists that pose as videos. Any thread.

namespace grove {

/// A command line in the making. Files enter it only through the functions named for them, never through `add`.
///
///     FfmpegCommand::ffmpeg().add({"-v", "error"}).input(source).add({"-c", "copy"}).output(pending.path(), "mp4")
class FfmpegCommand {
 public:
  static FfmpegCommand ffmpeg();
  static FfmpegCommand ffprobe();

  /// Options, and the streams that are no files: "-i" "pipe:0", "-f" "lavfi" "-i" …, "pipe:1".
  FfmpegCommand& add(const std::vector<std::string>& arguments);

  /// "-i" for a video. Fails for a FIFO or a device; a missing file is left for the tool to report.
  FfmpegCommand& input(const Path& file);

  /// The same for a piece of music, of which `complaint` does not speak as of a video.
  FfmpegCommand& sound_input(const Path& file);

  /// The same for a file that is open already. ffmpeg reads it through the descriptor that it inherits, and never by a
  /// name, which may lead elsewhere by then; `name` is what `complaint` calls it.
  FfmpegCommand& input(std::shared_ptr<const Descriptor> file, const Path& name);

  /// "-i" for a photo. Fails when it cannot be opened.
  FfmpegCommand& image_input(const Path& file);
  FfmpegCommand& image_input(std::shared_ptr<const Descriptor> file, const Path& name);

  /// "-f concat -safe 0 -i" for a list of MP4 files that we wrote ourselves.
  FfmpegCommand& concat_input(const Path& list);

  /// Writes to `file`, overwriting it, in the container `format` whatever its name: it may be a `PendingFile`'s.
  FfmpegCommand& output(const Path& file, std::string_view format);

  /// The same for a single picture; `codec` is "mjpeg" or "png".
  FfmpegCommand& image_output(const Path& file, std::string_view codec);

  /// For `run_process` (short runs) and `ChildProcess` (streaming from its standard output).
  const Command& command() const { return command_; }

  /// What the tool wrote to its standard error in a failed run, for the user: each input named by its file's name
  /// rather than by its descriptor, and led by the sentence that the file could not be read as a video when the tool
  /// speaks of one of the videos it read.
  std::string complaint(std::string_view standard_error) const;

 private:
  /// An input as the tool names it in its messages, and as the user knows it.
  struct InputName {
    std::string tool;
    std::string user;
    bool is_video = false;
  };

  explicit FfmpegCommand(std::string_view tool);

  FfmpegCommand& named_input(const Path& file, bool is_video);

  /// Passes the file on to the tool, and answers the name under which the tool finds it.
  std::string inherit(std::shared_ptr<const Descriptor> file, const Path& name, bool is_video);

  Command command_;
  std::vector<InputName> inputs_;
};

/// The `format` for `FfmpegCommand::output` that a video of this name should have; "mp4" for an unknown extension.
std::string_view container_format_for(const Path& name);

struct FfmpegWatch {
  /// Looked at every 25 ms.
  const std::atomic<bool>* cancelled = nullptr;
  /// Hears how many seconds of output are written, if the command has "-progress" "pipe:1".
  std::function<void(double)> on_progress;
};

/// Runs without a time limit. None when it was cancelled; the tool has ended by then. Any exit code is an answer. When
/// the tool cannot be started, the failure's text is the system's alone, for the caller to put into its own sentence.
std::optional<ProcessOutput> run_ffmpeg_watched(const FfmpegCommand& command, const FfmpegWatch& watch = {});

/// A run that reads "pipe:0". What it writes is collected meanwhile, so that feeding it cannot deadlock. Destroying it
/// kills the tool. Failures carry the system's text alone.
class FfmpegFeed {
 public:
  /// Setting `cancelled` kills the tool, too.
  explicit FfmpegFeed(const FfmpegCommand& command, const std::atomic<bool>* cancelled = nullptr);
  FfmpegFeed(const FfmpegFeed&) = delete;
  ~FfmpegFeed() { kill(); }

  /// Waits until the tool has taken the bytes. Fails when it has ended; `finish` then tells why.
  void write(std::string_view bytes) { child_.input.write_all(bytes); }

  /// Ends the input and waits for the tool. Once, and not during a `write`.
  ProcessOutput finish();

  /// Also ends a `write` or `finish` that waits on another thread.
  void kill() const { child_.kill(); }

 private:
  ChildProcess child_;
  std::future<ProcessOutput> outcome_;
};

/// Whether ffmpeg can be run. Tried once a process.
bool check_ffmpeg_available();

/// Whether a video that ffmpeg has just written is whole. Ask before it takes its name or its source is retired:
/// ffmpeg reports success even when the disk fills up under its last writes. Never fails.
bool is_playable_video(const Path& file);

}  // namespace grove
