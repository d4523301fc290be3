/*
 * Prepares an ffmpeg command that reads one frame of a photo, and runs such a command so that it
 * leaves a picture in a file. Callers can add options between the two steps, as `write_frame`
 * appends the output itself.
 */
#include "media/ffmpeg_frame.h"

#include "base/text.h"
#include "platform/files.h"

namespace grove {
namespace {

/// ffmpeg also succeeds when it finds no frame to write.
constexpr std::uint64_t kMinFrameBytes = 101;

}  // namespace

FfmpegCommand photo_frame_command(const Path& photo) {
  return photo_frame_command(std::make_shared<const Descriptor>(Descriptor::open_regular_file(photo)), photo);
}

FfmpegCommand photo_frame_command(std::shared_ptr<const Descriptor> photo, const Path& name) {
  return FfmpegCommand::ffmpeg()
      .add({"-v", "error", "-max_pixels", "100000000"})
      .image_input(std::move(photo), name)
      .add({"-frames:v", "1"});
}

void write_frame(FfmpegCommand command, const Path& file, std::string_view codec, std::chrono::seconds time_limit) {
  const ProcessOutput output = run_process(command.image_output(file, codec).command(), time_limit);
  const auto status = try_file_status(file);
  // The exit code alone proves nothing: a missing file, or one of 100 bytes or fewer, fails too.
  if (output.exit_code != 0 || !status || status->size < kMinFrameBytes)
    throw Failure(command.complaint(output.standard_error));
}

}  // namespace grove
