#include "media/decode.h"

#include <algorithm>

#include "media/codecs/image_reader.h"
#include "media/exif.h"
#include "media/ffmpeg_frame.h"
#include "media/image_format.h"
#include "media/memory_budget.h"
#include "platform/temporary_folder.h"

namespace grove {
namespace {

constexpr std::chrono::seconds kFfmpegTimeLimit{30};

/// More than any photo within the limits takes. A codec would search all of a larger file, and cannot be interrupted.
constexpr std::uint64_t kMaxFileBytes = 2 * kEditorDecodeLimit;

constexpr std::string_view kOverLimit = "Bild überschreitet Sicherheits-/Speicherlimit: ";

/// For all codecs together, so that a scan's memory does not grow with the number of its workers.
MemoryBudget codec_memory(kPreviewDecodeLimit);

/// Runs a step of a codec. Whatever goes wrong there, ffmpeg may still manage the file.
template <class Work>
auto decoding(Work&& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    throw UndecodableImage(error.what());
  }
}

std::unique_ptr<ImageReader> open_reader(const Descriptor& file) {
  const auto format = with_prefix("Bildformat unbekannt: ", [&] { return sniff_image_format(FileRange(file)); });
  // Of a TIFF file only the first page is read, however many follow.
  if (format != ImageFormat::tiff && file.size() > kMaxFileBytes) fail("{}{} MiB", kOverLimit, file.size() >> 20);
  if (!format) throw UndecodableImage("Bildformat unbekannt");
  return decoding([&] {
    switch (*format) {
      case ImageFormat::jpeg:
        return read_jpeg(file);
      case ImageFormat::png:
        return read_png(file);
      case ImageFormat::gif:
        return read_gif(file);
      case ImageFormat::bmp:
        return read_bmp(file);
      case ImageFormat::tiff:
        return read_tiff(file);
      case ImageFormat::webp:
        return read_webp(file);
      case ImageFormat::heif:
        return read_heif(file);
    }
  });
}

/// The picture that a decode makes, which decoders give in colour, whatever the file's own depth.
std::uint64_t held_bytes(PixelSize size, std::size_t channels, std::size_t sample_bytes) {
  return std::uint64_t{size.width} * size.height * channels * sample_bytes;
}

void fail_over_limit(const ImageHeader& header) {
  fail("{}{} × {} px", kOverLimit, header.size.width, header.size.height);
}

/// Before any memory is spent: by the file's header, and by the picture to be made, with at least three channels.
void check_limits(const ImageHeader& header, const DecodeOptions& options, std::uint64_t held) {
  const std::uint64_t max_bytes = options.max_bytes;
  // Some codecs need more than the picture that they make: half as much again lets every ordinary photo through.
  if (std::max(header.size.width, header.size.height) > options.edge_limit ||
      header.pixel_count() * header.bytes_per_pixel > max_bytes || held > max_bytes ||
      header.working_bytes > max_bytes + max_bytes / 2) {
    fail_over_limit(header);
  }
}

Descriptor open_photo_file(const Path& path) {
  return with_prefix("Bild öffnen fehlgeschlagen: ", [&] { return Descriptor::open_regular_file(path); });
}

/// A photo whose header has been read. Its reader holds on to its file, so it never moves.
class OpenPhoto {
 public:
  explicit OpenPhoto(Descriptor file)
      : file_(std::move(file)), reader_(open_reader(file_)), header_(reader_->header()) {
    if (header_.pixel_count() == 0) throw UndecodableImage("Quellbild hat ungültige Abmessungen.");
  }
  explicit OpenPhoto(const Path& path) : OpenPhoto(open_photo_file(path)) {}
  OpenPhoto(const OpenPhoto&) = delete;

  const ImageHeader& header() const { return header_; }

  /// The orientation that is left for us to apply.
  std::uint32_t orientation(std::optional<std::uint32_t> known) const {
    if (header_.is_upright) return 1;
    return known ? *known : exif_orientation(Exif::read(file_));
  }

  /// The picture as it is stored. Once.
  template <class Sample>
  BasicImage<Sample> decode(const DecodeOptions& options) {
    const PixelSize target = options.exact_size
                                 ? oriented_size(*options.exact_size, orientation(options.orientation))
                                 : fit_inside(header_.size, options.max_edge.value_or(options.edge_limit));
    const std::uint64_t held = held_bytes(target, kRgb, sizeof(Sample));
    check_limits(header_, options, held);

    // What the picture will hold counts as much as what the codec needs on the way.
    const MemoryBudget::Share share(codec_memory, header_.working_bytes + held);
    // The codec's memory goes back before the share does.
    const std::unique_ptr<ImageReader> reader = std::move(reader_);
    const RowLayout layout = decoding([&] { return reader->start({.target = target, .deep = sizeof(Sample) > 1}); });
    // Only now is it certain whether the picture has alpha.
    if (held_bytes(target, layout.channels, sizeof(Sample)) > options.max_bytes) fail_over_limit(header_);
    return decoding([&] {
      const auto next_row = [&] { return static_cast<const Sample*>(reader->next_row()); };
      return resize_rows<Sample>({header_.size, layout.shrink, layout.channels, next_row}, target, options.filter);
    });
  }

 private:
  Descriptor file_;
  std::unique_ptr<ImageReader> reader_;
  ImageHeader header_;
};

/// Has ffmpeg write the frame of the photo that `frame_command` reads, and decodes that.
Image decode_frame_of(const std::function<FfmpegCommand()>& frame_command) {
  const auto folder = with_prefix("Temp-Ordner Fehler: ", [] { return TemporaryFolder("qm_decode_"); });
  const Path frame = folder / "frame.png";
  with_prefix("FFmpeg Dekodierung fehlgeschlagen: ",
              [&] { write_frame(frame_command(), frame, "png", kFfmpegTimeLimit); });
  OpenPhoto photo = with_prefix("Dekodiertes Bild nicht lesbar: ", [&] { return OpenPhoto(frame); });
  return with_prefix("Bild-Decode Fehler: ",
                     [&] { return photo.decode<std::uint8_t>({.max_bytes = kEditorDecodeLimit}); });
}

}  // namespace

DecodedImage decode_image(const Path& path, const DecodeOptions& options) {
  return decode_image(open_photo_file(path), options);
}

DecodedImage decode_image(Descriptor file, const DecodeOptions& options) {
  OpenPhoto photo(std::move(file));
  const std::uint32_t orientation = photo.orientation(options.orientation);
  return {apply_exif_orientation(photo.decode<std::uint8_t>(options), orientation),
          oriented_size(photo.header().size, orientation)};
}

std::optional<DeepImage> decode_deep_image(const Path& path, const DecodeOptions& options) {
  return decode_deep_image(open_photo_file(path), options);
}

std::optional<DeepImage> decode_deep_image(Descriptor file, const DecodeOptions& options) {
  try {
    OpenPhoto photo(std::move(file));
    if (!photo.header().is_deep) return std::nullopt;
    return apply_exif_orientation(photo.decode<std::uint16_t>(options), photo.orientation(options.orientation));
  } catch (const UndecodableImage&) {
    return std::nullopt;
  }
}

PixelSize read_image_size(const Path& path, std::uint32_t orientation) {
  return read_image_size(open_photo_file(path), orientation);
}

PixelSize read_image_size(Descriptor file, std::uint32_t orientation) {
  const OpenPhoto photo(std::move(file));
  return oriented_size(photo.header().size, photo.orientation(orientation));
}

Image decode_via_ffmpeg_frame(const Path& path) {
  return decode_frame_of([&] { return photo_frame_command(path); });
}

Image decode_via_ffmpeg_frame(Descriptor file, const Path& name) {
  const auto photo = std::make_shared<const Descriptor>(std::move(file));
  return decode_frame_of([&] { return photo_frame_command(photo, name); });
}

Image load_crop_source(const Path& path, const MediaClass& media_class) {
  if (media_class.media_type == MediaType::video) fail("Videos werden für den Bildausschnitt nicht unterstützt.");
  try {
    return decode_image(path, {.max_bytes = kEditorDecodeLimit}).image;
  } catch (const UndecodableImage&) {
    return decode_via_ffmpeg_frame(path);
  }
}

}  // namespace grove
