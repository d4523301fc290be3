#include <libheif/heif.h>

#include <algorithm>

#include "base/owned.h"
#include "media/codecs/image_reader.h"

namespace grove {
namespace {

/// The coded planes, and the steps of their conversion to RGB.
constexpr std::uint64_t kWorkingBytesPerPixel = 5;

void check(const heif_error& error) {
  if (error.code != heif_error_Ok) throw Failure(error.message);
}

struct FileCursor {
  const Descriptor& file;
  std::int64_t size;
  std::int64_t position = 0;
};

FileCursor& cursor_of(void* data) {
  return *static_cast<FileCursor*>(data);
}

constexpr heif_reader kCursorFunctions{
    .reader_api_version = 1,
    .get_position = [](void* data) { return cursor_of(data).position; },
    .read = [](void* bytes, std::size_t count, void* data) -> int {
      FileCursor& cursor = cursor_of(data);
      const auto read =
          ignoring_failure([&] { return cursor.file.read_at(cursor.position, {static_cast<char*>(bytes), count}); });
      cursor.position += static_cast<std::int64_t>(count);
      return read != count;
    },
    .seek = [](std::int64_t position, void* data) -> int {
      cursor_of(data).position = position;
      return position < 0;
    },
    .wait_for_file_size =
        [](std::int64_t size, void* data) {
          return size <= cursor_of(data).size ? heif_reader_grow_status_size_reached
                                              : heif_reader_grow_status_size_beyond_eof;
        },
};

class HeifReader : public WholeImageReader {
 public:
  explicit HeifReader(const Descriptor& file) : cursor_{file, static_cast<std::int64_t>(file.size())} {
    check(heif_context_read_from_reader(context_.get(), &kCursorFunctions, &cursor_, nullptr));
    heif_image_handle* handle = nullptr;
    check(heif_context_get_primary_image_handle(context_.get(), &handle));
    handle_.reset(handle);

    header_.size = {static_cast<std::uint32_t>(heif_image_handle_get_width(handle)),
                    static_cast<std::uint32_t>(heif_image_handle_get_height(handle))};
    header_.bytes_per_pixel = heif_image_handle_has_alpha_channel(handle) ? kRgba : kRgb;
    header_.working_bytes = header_.pixel_count() * kWorkingBytesPerPixel;
    header_.is_upright = true;
  }

  RowLayout start(const RowRequest&) override {
    // A grid names its size a second time. Tiles and cropped pictures are coded a little larger than they are shown.
    constexpr std::uint32_t kSlack = 1024;
    const std::uint32_t longest = std::max(header_.size.width, header_.size.height);
    heif_context_set_maximum_image_size_limit(context_.get(), static_cast<int>(longest + kSlack));

    const Owned<heif_decoding_options, heif_decoding_options_free> options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = true;
    const auto chroma = header_.bytes_per_pixel == kRgba ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
    heif_image* image = nullptr;
    check(heif_decode_image(handle_.get(), &image, heif_colorspace_RGB, chroma, options.get()));
    image_.reset(image);

    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    deliver(pixels, stride,
            {static_cast<std::uint32_t>(heif_image_get_width(image, heif_channel_interleaved)),
             static_cast<std::uint32_t>(heif_image_get_height(image, heif_channel_interleaved))});
    return {.channels = header_.bytes_per_pixel};
  }

 private:
  FileCursor cursor_;
  Owned<heif_context, heif_context_free> context_{heif_context_alloc()};
  Owned<heif_image_handle, heif_image_handle_release> handle_;
  Owned<heif_image, heif_image_release> image_;
};

}  // namespace

std::unique_ptr<ImageReader> read_heif(const Descriptor& file) {
  // Left to itself, the library would set itself up on first use, which is not safe on several threads at once.
  [[maybe_unused]] static const heif_error started = heif_init(nullptr);
  return std::make_unique<HeifReader>(file);
}

}  // namespace grove
