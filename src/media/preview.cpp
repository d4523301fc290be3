/*
 * Makes JPEG previews of photos and videos, whether the source is a path or a function that opens
 * it. Both kinds are wrapped in a `PreviewSource`, so that one routine serves them. Videos go to
 * ffmpeg; photos go through the program's own decoder, and to ffmpeg only when that rejects them.
 * Each way writes into a `PendingFile` and commits it as the last step, so a failure before then
 * leaves the target as it was.
 */
#include "media/preview.h"

#include "media/decode.h"
#include "media/encode.h"
#include "media/ffmpeg_frame.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr int kPhotoQuality = 84;
constexpr std::chrono::seconds kFfmpegTimeLimit{20};

/// The first frame is often black; a very short video has no other to offer.
constexpr const char* kSeekPositions[] = {"00:00:01", "00:00:00"};

PendingFile begin_preview(const Path& target) {
  // A preview shows a photo that may be private, wherever it lies.
  return with_prefix("Thumbnail erstellen Fehler: ",
                     [&] { return PendingFile(target, Durability::unsynced, Readers::owner); });
}

void commit_preview(PendingFile& file) {
  with_prefix("Speichern fehlgeschlagen: ", [&] { file.commit_replacing(); });
}

/// Deinterlaces the frames that say they need it, and makes the pixels square. The shorter side is worked out from the
/// displayed shape: ffmpeg's own "-2" would go by the stored one, and squeeze a wide-screen DVD.
std::string video_filter(std::uint32_t max_edge) {
  // The longer displayed side is limited to `max_edge` but never enlarged, and the other follows
  // from the display aspect, rounded to an even number of at least 2. A 720 × 576 frame with
  // pixels of 64:45 is shown as 1024 × 576; with a `max_edge` of 512 it becomes 512 × 288. The
  // single quotes keep ffmpeg from taking the commas as the ends of filters.
  return fmt::format(
      "yadif=mode=0:parity=-1:deint=1,scale="
      "'if(gte(dar,1),min({0},iw*sar),max(2,2*round(min({0},ih)*dar/2)))':"
      "'if(gte(dar,1),max(2,2*round(min({0},iw*sar)/dar/2)),min({0},ih))',setsar=1",
      max_edge);
}

/// How a preview reads its source. Each of them reads it from its start.
struct PreviewSource {
  std::function<void(FfmpegCommand&)> add_input;
  std::function<FfmpegCommand()> frame_command;
  std::function<DecodedImage(const DecodeOptions&)> decode;
};

// The functions hold `path` by reference, so the result must not outlive it. The callers use it up
// within a single expression.
PreviewSource source_at(const Path& path) {
  return {[&path](FfmpegCommand& command) { command.input(path); }, [&path] { return photo_frame_command(path); },
          [&path](const DecodeOptions& options) { return decode_image(path, options); }};
}

PreviewSource source_through(const std::function<Descriptor()>& open, const Path& name) {
  // Opens the file at each call, not once for all: a second attempt, or ffmpeg after the decoder,
  // must not start where an earlier read left the file position.
  const auto opened = [&open] { return std::make_shared<const Descriptor>(open()); };
  return {[opened, &name](FfmpegCommand& command) { command.input(opened(), name); },
          [opened, &name] { return photo_frame_command(opened(), name); },
          [&open](const DecodeOptions& options) { return decode_image(open(), options); }};
}

void grab_video_frame(const PreviewSource& source, const Path& target, std::uint32_t max_edge) {
  for (const char* position : kSeekPositions) {
    // A new pending file for each attempt, so that nothing a failed one wrote can end up in the
    // next.
    PendingFile file = begin_preview(target);
    // Only ffmpeg's part may fail quietly and lead to the next position. A failure to create or
    // commit the file goes straight to the caller, as another position would not help.
    const bool grabbed = ignoring_failure([&] {
      // The position has to come before the input: there ffmpeg seeks in the source, while after
      // it ffmpeg would decode and discard everything up to that point.
      auto command = FfmpegCommand::ffmpeg().add({"-v", "error", "-ss", position});
      source.add_input(command);
      command.add({"-frames:v", "1", "-vf", video_filter(max_edge), "-q:v", "3"});
      write_frame(command, file.path(), "mjpeg", kFfmpegTimeLimit);
    });
    if (grabbed) return commit_preview(file);
  }
  fail("FFmpeg Video-Thumbnail fehlgeschlagen");
}

void save_photo_preview(const Image& image, const Path& target) {
  PendingFile file = begin_preview(target);
  with_prefix("JPEG-Speichern fehlgeschlagen: ", [&] { file.write(encode_jpeg(image, kPhotoQuality)); });
  commit_preview(file);
}

void image_fallback(const PreviewSource& source, const Path& target, std::uint32_t max_edge) {
  // The longer side is limited without enlarging, and -2 lets ffmpeg derive the other as an even
  // number: 4000 × 3000 with a `max_edge` of 512 gives 512 × 384.
  const std::string filter =
      fmt::format("scale='if(gte(iw,ih),min({0},iw),-2)':'if(gte(iw,ih),-2,min({0},ih))'", max_edge);
  PendingFile file = begin_preview(target);
  with_prefix("FFmpeg Bild-Fallback fehlgeschlagen: ", [&] {
    write_frame(source.frame_command().add({"-vf", filter, "-q:v", "4"}), file.path(), "mjpeg", kFfmpegTimeLimit);
  });
  commit_preview(file);
}

PixelSize generate_preview(const PreviewSource& source, const Path& target, const MediaClass& media_class,
                           std::uint32_t max_edge, std::optional<std::uint32_t> orientation) {
  // Comes first, because each way below creates its pending file for this folder.
  with_prefix("Cache-Ordner Fehler: ", [&] { create_folders(target.parent_path(), Readers::owner); });
  if (media_class.media_type == MediaType::video) {
    grab_video_frame(source, target, max_edge);
    return {};
  }
  try {
    const DecodedImage photo = source.decode({.max_edge = max_edge, .orientation = orientation});
    save_photo_preview(photo.image, target);
    return photo.full_size;
  } catch (const UndecodableImage&) {
    // Reached only for `UndecodableImage`; other errors, such as a preview that cannot be saved,
    // pass on to the caller without a second attempt.
    image_fallback(source, target, max_edge);
    return {};
  }
}

}  // namespace

PixelSize generate_preview_image(const Path& source, const Path& target, const MediaClass& media_class,
                                 std::uint32_t max_edge, std::optional<std::uint32_t> orientation) {
  return generate_preview(source_at(source), target, media_class, max_edge, orientation);
}

PixelSize generate_preview_image(const std::function<Descriptor()>& open, const Path& name, const Path& target,
                                 const MediaClass& media_class, std::uint32_t max_edge,
                                 std::optional<std::uint32_t> orientation) {
  return generate_preview(source_through(open, name), target, media_class, max_edge, orientation);
}

void ffmpeg_image_fallback(const Path& source, const Path& target, std::uint32_t max_edge) {
  image_fallback(source_at(source), target, max_edge);
}

}  // namespace grove
