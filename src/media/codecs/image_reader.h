#pragma once

#include <cstdint>
#include <memory>

#include "media/image.h"
#include "platform/descriptor.h"

namespace grove {

/// What can be told without decoding.
struct ImageHeader {
  PixelSize size;
  /// In the file's own channels and depth.
  std::uint64_t bytes_per_pixel = kRgb;
  /// What the codec holds at once while it decodes, by estimate; 0 when that is only a few rows.
  std::uint64_t working_bytes = 0;
  /// It has 16 bits a sample, and the reader can deliver them.
  bool is_deep = false;
  /// The codec turns the picture itself, so its EXIF orientation must not be applied again.
  bool is_upright = false;

  std::uint64_t pixel_count() const { return std::uint64_t{size.width} * size.height; }
};

struct RowRequest {
  /// The rows are to be resized to this, so the reader may shrink them as long as they cover it.
  PixelSize target;
  /// 16-bit samples; only if the header `is_deep`.
  bool deep = false;
};

/// As in `RowStream`.
struct RowLayout {
  std::size_t channels = kRgb;
  std::uint32_t shrink = 1;
};

/// One codec at work on one file, which must outlive it. Making it reads only the header, so that the limits can be
/// checked before any memory is spent. Every step fails with the codec's own text.
class ImageReader {
 public:
  ImageReader() = default;
  ImageReader(const ImageReader&) = delete;
  virtual ~ImageReader() = default;

  const ImageHeader& header() const { return header_; }

  /// Once, before the first row.
  virtual RowLayout start(const RowRequest& request) = 0;

  /// The rows from the top. Each is valid until the next is asked for.
  virtual const void* next_row() = 0;

 protected:
  ImageHeader header_;
};

/// For the codecs that decode a picture in one go.
class WholeImageReader : public ImageReader {
 public:
  const void* next_row() final { return first_row_ + stride_ * next_y_++; }

 protected:
  /// Fails if the picture has turned out to be of another size than its header said.
  void deliver(const std::uint8_t* first_row, std::size_t stride, PixelSize size) {
    if (size != header_.size) fail("Die Bildgröße widerspricht dem Dateikopf");
    first_row_ = first_row;
    stride_ = stride;
  }

 private:
  const std::uint8_t* first_row_ = nullptr;
  std::size_t stride_ = 0;
  std::size_t next_y_ = 0;
};

std::unique_ptr<ImageReader> read_jpeg(const Descriptor& file);
std::unique_ptr<ImageReader> read_png(const Descriptor& file);
std::unique_ptr<ImageReader> read_gif(const Descriptor& file);
std::unique_ptr<ImageReader> read_bmp(const Descriptor& file);
std::unique_ptr<ImageReader> read_tiff(const Descriptor& file);
std::unique_ptr<ImageReader> read_webp(const Descriptor& file);
std::unique_ptr<ImageReader> read_heif(const Descriptor& file);

}  // namespace grove
