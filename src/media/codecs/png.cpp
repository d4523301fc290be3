/*
 * Turns PNG files into rows of 8- or 16-bit RGB or RGBA, and pictures back into PNG, with libpng
 * doing the coding. The reader's constructor takes in what precedes the pixels; `start` sets the
 * conversions and then fixes the row size. A plain file is afterwards decoded row by row into one
 * reused buffer, an interlaced one in full within `start`. Both encoders share a template that
 * appends to a string.
 */
#include <png.h>

#include <bit>

#include "media/codecs/image_reader.h"
#include "media/encode.h"

namespace grove {
namespace {

constexpr int kDeepBits = 16;
constexpr int kCompressionLevel = 3;
constexpr bool kSwapsDeepSamples = std::endian::native == std::endian::little;

// libpng must not get control back from its error function, and throwing sees to that.
void throw_error(png_structp, png_const_charp text) {
  throw Failure(text);
}

void drop_warning(png_structp, png_const_charp) {}

struct Decoder {
  png_structp codec = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, throw_error, drop_warning);
  png_infop info = png_create_info_struct(codec);

  ~Decoder() { png_destroy_read_struct(&codec, &info, nullptr); }
};

struct Encoder {
  png_structp codec = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, throw_error, drop_warning);
  png_infop info = png_create_info_struct(codec);

  ~Encoder() { png_destroy_write_struct(&codec, &info); }
};

class PngReader : public ImageReader {
 public:
  explicit PngReader(const Descriptor& file) : file_(file) {
    const auto& [codec, info] = decoder_;
    png_set_read_fn(codec, this, [](png_structp caller, png_bytep bytes, std::size_t count) {
      static_cast<PngReader*>(png_get_io_ptr(caller))->read({reinterpret_cast<char*>(bytes), count});
    });
    // Texts and profiles are of no use here, and can unpack to any size.
    png_set_keep_unknown_chunks(codec, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(codec, info);

    const int color_type = png_get_color_type(codec, info);
    // The setting above still lets tRNS through, so transparency given by a palette or a single
    // colour counts as alpha. `png_set_expand` later makes a real channel of it.
    const bool has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(codec, info, PNG_INFO_tRNS);
    header_.size = {png_get_image_width(codec, info), png_get_image_height(codec, info)};
    header_.is_deep = png_get_bit_depth(codec, info) == kDeepBits;
    const std::uint64_t sample_bytes = header_.is_deep ? 2 : 1;
    // A palette counts as colour, so its pixels are put at three bytes. Grey with alpha at 16 bits
    // gives (1 + 1) * 2 = 4.
    header_.bytes_per_pixel = (((color_type & PNG_COLOR_MASK_COLOR) ? kRgb : 1) + has_alpha) * sample_bytes;
    // Grey is stored as RGB by then, hence kRgb even where the line above counts 1.
    if (is_interlaced()) header_.working_bytes = header_.pixel_count() * (kRgb + has_alpha) * sample_bytes;
  }

  RowLayout start(const RowRequest& request) override {
    const auto& [codec, info] = decoder_;
    png_set_expand(codec);
    png_set_gray_to_rgb(codec);
    if (!request.deep) png_set_scale_16(codec);
    if (request.deep && kSwapsDeepSamples) png_set_swap(codec);
    const int passes = png_set_interlace_handling(codec);
    // Applies the conversions chosen above, so they must come before it. The row size and channel
    // count read below describe the converted rows.
    png_read_update_info(codec, info);

    row_bytes_ = png_get_rowbytes(codec, info);
    rows_.resize(row_bytes_ * (is_interlaced() ? header_.size.height : 1));
    if (is_interlaced()) read_all_passes(passes);
    return {.channels = png_get_channels(codec, info)};
  }

  const void* next_row() override {
    if (is_interlaced()) return &rows_[row_bytes_ * next_y_++];
    png_read_row(decoder_.codec, rows_.data(), nullptr);
    return rows_.data();
  }

 private:
  bool is_interlaced() const { return png_get_interlace_type(decoder_.codec, decoder_.info) != PNG_INTERLACE_NONE; }

  void read(std::span<char> bytes) {
    if (file_.read_at(offset_, bytes) != bytes.size()) fail("Unerwartetes Dateiende");
    offset_ += bytes.size();
  }

  void read_all_passes(int passes) {
    // Each pass fills in its own pixels and leaves the others in the row, so all passes must go
    // over the same buffer.
    for (int pass = 0; pass < passes; ++pass)
      for (std::size_t y = 0; y < header_.size.height; ++y)
        png_read_row(decoder_.codec, &rows_[row_bytes_ * y], nullptr);
  }

  const Descriptor& file_;
  std::uint64_t offset_ = 0;
  Decoder decoder_;
  std::vector<png_byte> rows_;
  std::size_t row_bytes_ = 0;
  std::size_t next_y_ = 0;
};

template <class Sample>
std::string encode(const BasicImage<Sample>& image, std::string_view exif) {
  const Encoder encoder;
  const auto& [codec, info] = encoder;
  std::string file;
  const auto append = [](png_structp caller, png_bytep bytes, std::size_t count) {
    static_cast<std::string*>(png_get_io_ptr(caller))->append(reinterpret_cast<const char*>(bytes), count);
  };
  png_set_write_fn(codec, &file, append, [](png_structp) {});
  png_set_IHDR(codec, info, image.width, image.height, 8 * sizeof(Sample),
               image.channels == kRgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(codec, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_level(codec, kCompressionLevel);
  // The chunk takes the bare data, without the prefix of a JPEG segment, and must be set before
  // `png_write_info`.
  if (!exif.empty())
    png_set_eXIf_1(codec, info, static_cast<png_uint_32>(exif.size()),
                   reinterpret_cast<png_bytep>(const_cast<char*>(exif.data())));
  png_write_info(codec, info);
  // Only now does libpng know the bit depth it writes; set before `png_write_info`, the swap would
  // have no effect. With 8-bit samples it does nothing.
  if (kSwapsDeepSamples) png_set_swap(codec);
  for (std::size_t y = 0; y < image.height; ++y)
    png_write_row(codec, reinterpret_cast<png_const_bytep>(image.at(0, y)));
  png_write_end(codec, nullptr);
  return file;
}

}  // namespace

std::unique_ptr<ImageReader> read_png(const Descriptor& file) {
  return std::make_unique<PngReader>(file);
}

std::string encode_png(const Image& image, std::string_view exif) {
  return encode(image, exif);
}

std::string encode_png(const DeepImage& image) {
  return encode(image, {});
}

}  // namespace grove
