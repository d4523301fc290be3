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
  return fmt::format(
      "yadif=mode=0:parity=-1:deint=1,scale="
      "'if(gte(dar,1),min({0},iw*sar),max(2,2*round(min({0},ih)*dar/2)))':"
      "'if(gte(dar,1),max(2,2*round(min({0},iw*sar)/dar/2)),min({0},ih))',setsar=1",
      max_edge);
}

void grab_video_frame(const Path& source, const Path& target, std::uint32_t max_edge) {
  for (const char* position : kSeekPositions) {
    PendingFile file = begin_preview(target);
    const bool grabbed = ignoring_failure([&] {
      auto command = FfmpegCommand::ffmpeg().add({"-v", "error", "-ss", position}).input(source);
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

}  // namespace

PixelSize generate_preview_image(const Path& source, const Path& target, const MediaClass& media_class,
                                 std::uint32_t max_edge, std::optional<std::uint32_t> orientation) {
  with_prefix("Cache-Ordner Fehler: ", [&] { create_folders(target.parent_path(), Readers::owner); });
  if (media_class.media_type == MediaType::video) {
    grab_video_frame(source, target, max_edge);
    return {};
  }
  try {
    const DecodedImage photo = decode_image(source, {.max_edge = max_edge, .orientation = orientation});
    save_photo_preview(photo.image, target);
    return photo.full_size;
  } catch (const UndecodableImage&) {
    ffmpeg_image_fallback(source, target, max_edge);
    return {};
  }
}

void ffmpeg_image_fallback(const Path& source, const Path& target, std::uint32_t max_edge) {
  const std::string filter =
      fmt::format("scale='if(gte(iw,ih),min({0},iw),-2)':'if(gte(iw,ih),-2,min({0},ih))'", max_edge);
  PendingFile file = begin_preview(target);
  with_prefix("FFmpeg Bild-Fallback fehlgeschlagen: ", [&] {
    write_frame(photo_frame_command(source).add({"-vf", filter, "-q:v", "4"}), file.path(), "mjpeg", kFfmpegTimeLimit);
  });
  commit_preview(file);
}

}  // namespace grove
