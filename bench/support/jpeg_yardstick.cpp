/*
 * Runs libjpeg alone over a photo, to give a cost to compare with. A `Decoder` does all its
 * decoding in its constructor, so building one is the whole measured read; what follows only hands
 * out its pixels. Recompressing feeds those rows to `encode`, which returns the new file's bytes.
 */
#include "jpeg_yardstick.h"

// jpeglib.h needs FILE and size_t to be declared.
#include <cstdio>
//
#include <jpeglib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/testing.h"

namespace grove {
namespace {

/// Decodes row by row into `rows`, which holds the whole picture afterwards.
class Decoder {
 public:
  Decoder(const std::string& bytes, unsigned shrink) {
    codec_.err = jpeg_std_error(&errors_);
    jpeg_create_decompress(&codec_);
    jpeg_mem_src(&codec_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&codec_, TRUE);
    codec_.out_color_space = JCS_RGB;
    codec_.scale_num = 1;
    // The codec rounds the reduced size itself, so the output size is read only after the start:
    // 4000 pixels at a `shrink` of 8 become 500, and a row takes 500 * 3 = 1500 bytes.
    codec_.scale_denom = shrink;
    jpeg_start_decompress(&codec_);
    row_bytes_ = std::size_t{codec_.output_width} * codec_.output_components;
    pixels_.resize(row_bytes_ * codec_.output_height);
    // Each read advances `output_scanline`, which both ends the loop and places the next row.
    while (codec_.output_scanline < codec_.output_height) {
      JSAMPROW row = pixels_.data() + row_bytes_ * codec_.output_scanline;
      jpeg_read_scanlines(&codec_, &row, 1);
    }
    jpeg_finish_decompress(&codec_);
  }
  // `codec_` points to this object's own `errors_` and owns memory that the destructor releases,
  // so a copy would share both.
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() { jpeg_destroy_decompress(&codec_); }

  JDIMENSION width() const { return codec_.output_width; }
  JDIMENSION height() const { return codec_.output_height; }
  JSAMPROW row(JDIMENSION y) { return pixels_.data() + row_bytes_ * y; }
  // Leaves `row` nothing to point into; the width and height stay readable, as they come from the
  // codec.
  std::vector<unsigned char> take_pixels() { return std::move(pixels_); }

 private:
  jpeg_error_mgr errors_{};
  jpeg_decompress_struct codec_{};
  std::size_t row_bytes_ = 0;
  std::vector<unsigned char> pixels_;
};

std::string encode(Decoder& picture, int quality) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct codec{};
  codec.err = jpeg_std_error(&errors);
  jpeg_create_compress(&codec);
  // Starting from null and zero makes libjpeg allocate the buffer and enlarge it as needed. It
  // remains the caller's to free, even after the codec is destroyed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;  // NOLINT(google-runtime-int): libjpeg's own type
  jpeg_mem_dest(&codec, &buffer, &size);
  codec.image_width = picture.width();
  codec.image_height = picture.height();
  codec.input_components = 3;
  codec.in_color_space = JCS_RGB;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  jpeg_start_compress(&codec, TRUE);
  while (codec.next_scanline < codec.image_height) {
    JSAMPROW row = picture.row(codec.next_scanline);
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  // Frees the buffer only after the returned string has copied its bytes.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  return {reinterpret_cast<const char*>(buffer), size};
}

}  // namespace

void decode_jpeg(const Path& photo, unsigned shrink) {
  const Decoder picture(read_file(photo), shrink);
}

JpegPixels read_jpeg_pixels(const Path& photo) {
  Decoder picture(read_file(photo), 1);
  return {picture.width(), picture.height(), picture.take_pixels()};
}

void recompress_jpeg(const Path& photo, const Path& target, int quality) {
  Decoder picture(read_file(photo), 1);
  make_file(target, encode(picture, quality));
}

}  // namespace grove
