// jpeglib.h needs FILE and size_t to be declared.
#include <cstdio>
//
#include <jpeglib.h>

#include <algorithm>
#include <array>

#include "base/owned.h"
#include "media/codecs/image_reader.h"
#include "media/encode.h"

namespace grove {
namespace {

/// Cameras and editors write about ten. Each costs a pass over the picture, and a hostile file can hold thousands.
constexpr int kMaxScans = 100;
constexpr std::uint32_t kMaxShrink = 8;
constexpr std::size_t kInkChannels = 4;

/// From this quality on, colour is stored at full resolution.
constexpr int kFullChromaQuality = 90;

/// Errors become exceptions. Warnings are dropped: what is left of a damaged photo is still worth showing.
jpeg_error_mgr throwing_errors() {
  jpeg_error_mgr errors;
  jpeg_std_error(&errors);
  errors.emit_message = [](j_common_ptr, int) {};
  errors.error_exit = [](j_common_ptr codec) {
    char text[JMSG_LENGTH_MAX];
    codec->err->format_message(codec, text);
    throw Failure(text);
  };
  return errors;
}

class FileSource : public jpeg_source_mgr {
 public:
  explicit FileSource(const Descriptor& file) : jpeg_source_mgr{}, file_(file) {
    init_source = term_source = [](j_decompress_ptr) {};
    fill_input_buffer = [](j_decompress_ptr codec) { return static_cast<FileSource*>(codec->src)->fill(); };
    skip_input_data = [](j_decompress_ptr codec, long count) { static_cast<FileSource*>(codec->src)->skip(count); };
    resync_to_restart = jpeg_resync_to_restart;
  }

 private:
  boolean fill() {
    static constexpr JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
    const std::size_t count = file_.read_at(offset_, buffer_);
    offset_ += count;
    next_input_byte = count > 0 ? reinterpret_cast<const JOCTET*>(buffer_.data()) : kEndOfImage;
    bytes_in_buffer = count > 0 ? count : sizeof kEndOfImage;
    return TRUE;
  }

  void skip(long count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0L));
    const std::size_t buffered = std::min(wanted, bytes_in_buffer);
    next_input_byte += buffered;
    bytes_in_buffer -= buffered;
    offset_ += wanted - buffered;
  }

  const Descriptor& file_;
  std::uint64_t offset_ = 0;
  std::array<char, 65'536> buffer_;
};

/// The largest of the fast reductions that leaves the resize filter something to do. Shrunk right down to the target,
/// a picture would keep the jagged edges of the codec's own box filter. With a quarter to spare, the sample photos'
/// previews came within about 47 dB of those resized from the full size, and a 12 MP photo's HD preview is decoded at
/// half its size.
std::uint32_t choose_shrink(PixelSize size, PixelSize target) {
  constexpr double kMargin = 1.25;
  std::uint32_t shrink = kMaxShrink;
  while (shrink > 1 && (size.width < kMargin * shrink * target.width || size.height < kMargin * shrink * target.height))
    shrink /= 2;
  return shrink;
}

class JpegReader : public ImageReader {
 public:
  explicit JpegReader(const Descriptor& file) : source_(file) {
    codec_.err = &errors_;
    jpeg_create_decompress(&codec_);
    codec_.src = &source_;
    codec_.progress = &progress_;
    jpeg_read_header(&codec_, TRUE);
    header_ = {.size = {codec_.image_width, codec_.image_height},
               .bytes_per_pixel = std::min<std::size_t>(codec_.num_components, kRgb),
               .working_bytes = jpeg_has_multiple_scans(&codec_) ? coefficient_bytes() : 0};
  }

  RowLayout start(const RowRequest& request) override {
    codec_.out_color_space = codec_.num_components == kInkChannels ? JCS_CMYK : JCS_RGB;
    codec_.scale_num = 1;
    codec_.scale_denom = choose_shrink(header_.size, request.target);
    jpeg_start_decompress(&codec_);
    row_.resize(std::size_t{codec_.output_width} * codec_.output_components);
    return {.shrink = codec_.scale_denom};
  }

  const void* next_row() override {
    JSAMPROW row = row_.data();
    jpeg_read_scanlines(&codec_, &row, 1);
    if (codec_.out_color_space == JCS_CMYK) convert_inks();
    return row;
  }

 private:
  /// Several scans are gathered at full size, whatever the reduction.
  std::uint64_t coefficient_bytes() const {
    std::uint64_t blocks = 0;
    for (const jpeg_component_info& component : std::span(codec_.comp_info, codec_.num_components))
      blocks += std::uint64_t{component.width_in_blocks} * component.height_in_blocks;
    return blocks * sizeof(JBLOCK);
  }

  void convert_inks() {
    // Adobe's programs store how much paper shows, the others how much ink covers it.
    const auto paper = [&](unsigned sample) { return codec_.saw_Adobe_marker ? sample : MAXJSAMPLE - sample; };
    for (std::size_t x = 0; x < codec_.output_width; ++x) {
      const unsigned brightness = paper(row_[x * kInkChannels + kRgb]);
      for (std::size_t c = 0; c < kRgb; ++c)
        row_[x * kRgb + c] = static_cast<JSAMPLE>(paper(row_[x * kInkChannels + c]) * brightness / MAXJSAMPLE);
    }
  }

  jpeg_error_mgr errors_ = throwing_errors();
  jpeg_progress_mgr progress_{.progress_monitor = [](j_common_ptr codec) {
    if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) fail("Zu viele JPEG-Durchgänge");
  }};
  FileSource source_;
  jpeg_decompress_struct codec_{};
  Owned<jpeg_decompress_struct, jpeg_destroy_decompress> codec_owner_{&codec_};
  std::vector<JSAMPLE> row_;
};

class TextDestination : public jpeg_destination_mgr {
 public:
  TextDestination() : jpeg_destination_mgr{} {
    init_destination = term_destination = [](j_compress_ptr) {};
    empty_output_buffer = [](j_compress_ptr codec) { return static_cast<TextDestination*>(codec->dest)->grow(); };
    grow();
  }

  std::string take() {
    bytes_.resize(bytes_.size() - free_in_buffer);
    return std::move(bytes_);
  }

 private:
  boolean grow() {
    const std::size_t used = bytes_.size();
    free_in_buffer = std::max<std::size_t>(used, 65'536);
    bytes_.resize(used + free_in_buffer);
    next_output_byte = reinterpret_cast<JOCTET*>(&bytes_[used]);
    return TRUE;
  }

  std::string bytes_;
};

}  // namespace

std::unique_ptr<ImageReader> read_jpeg(const Descriptor& file) {
  return std::make_unique<JpegReader>(file);
}

std::string encode_jpeg(const Image& image, int quality, JpegChroma chroma, std::string_view exif) {
  jpeg_error_mgr errors = throwing_errors();
  jpeg_compress_struct codec{.err = &errors};
  jpeg_create_compress(&codec);
  const Owned<jpeg_compress_struct, jpeg_destroy_compress> owner(&codec);

  TextDestination destination;
  codec.dest = &destination;
  codec.image_width = image.width;
  codec.image_height = image.height;
  codec.input_components = static_cast<int>(image.channels);
  codec.in_color_space = image.channels == kRgba ? JCS_EXT_RGBX : JCS_RGB;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  if (chroma == JpegChroma::full || quality >= kFullChromaQuality)
    codec.comp_info[0].h_samp_factor = codec.comp_info[0].v_samp_factor = 1;

  // An EXIF file has its data right after the start of the image, where a JFIF file has its own header.
  codec.write_JFIF_header = static_cast<boolean>(exif.empty());
  jpeg_start_compress(&codec, TRUE);
  if (!exif.empty()) {
    const std::string segment = std::string("Exif\0\0", 6) + std::string(exif);
    jpeg_write_marker(&codec, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(segment.data()),
                      static_cast<unsigned>(segment.size()));
  }
  for (std::size_t y = 0; y < image.height; ++y) {
    auto* row = const_cast<JSAMPROW>(image.at(0, y));
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  return destination.take();
}

}  // namespace grove
