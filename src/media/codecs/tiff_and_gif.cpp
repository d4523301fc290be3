/*
 * Decodes TIFF and GIF through libvips, whose pipelines compute pixels only when they are asked
 * for. A reader opens its file as a source that reads through callbacks; `deliver` checks the
 * size, converts to RGB or RGBA and attaches a region, and `next_row` then pulls one strip after
 * another through it. TIFF is opened in the constructor, GIF only in `start`. libvips itself is
 * started once per process, before the first source is made.
 */
#include <unistd.h>
#include <vips/vips.h>

#include <algorithm>

#include "base/text.h"
#include "media/codecs/image_reader.h"
#include "media/decode.h"
#include "media/file_range.h"
#include "platform/glib.h"

namespace grove {
namespace {

using VipsPicture = GObjectPtr<VipsImage>;

constexpr int kStripRows = 16;

// Copying the error text also empties libvips' buffer, which the whole process shares, so the next
// failure does not repeat this one.
void check(int status) {
  if (status == 0) return;
  const GTextPtr text(vips_error_buffer_copy());
  throw Failure(to_valid_utf8(trim(text.get())));
}

void start_vips() {
  // Runs once, even if several threads arrive together. A failure is kept too, so later calls
  // throw instead of trying again.
  static const int status = [] {
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, [](const char*, GLogLevelFlags, const char*, void*) {}, nullptr);
    if (VIPS_INIT("framegrove") != 0) return -1;
    vips_block_untrusted_set(TRUE);
    vips_cache_set_max(0);
    return 0;
  }();
  check(status);
}

/// Calls an operation of the form `operation(input, &output, arguments…, nullptr)`.
template <class Operation, class Input, class... Arguments>
VipsPicture apply(Operation operation, const GObjectPtr<Input>& input, Arguments... arguments) {
  VipsImage* output = nullptr;
  check(operation(input.get(), &output, arguments..., nullptr));
  return VipsPicture(output);
}

/// Given the descriptor itself, libvips would map the file, and a drive that is pulled out would end the program.
GObjectPtr<VipsSource> open_source(const Descriptor& file) {
  // These callbacks move the descriptor's own file position, so a descriptor can serve only one
  // source at a time.
  const auto on_read = +[](VipsSourceCustom*, void* bytes, gint64 count, const Descriptor* from) -> gint64 {
    return ::read(from->number(), bytes, count);
  };
  const auto on_seek = +[](VipsSourceCustom*, gint64 offset, int whence, const Descriptor* in) -> gint64 {
    return ::lseek(in->number(), offset, whence);
  };
  start_vips();
  GObjectPtr<VipsSource> source(VIPS_SOURCE(vips_source_custom_new()));
  // The source keeps a plain pointer, so the descriptor must outlive it and the pipeline built on
  // it.
  g_signal_connect(source.get(), "read", G_CALLBACK(on_read), const_cast<Descriptor*>(&file));
  g_signal_connect(source.get(), "seek", G_CALLBACK(on_seek), const_cast<Descriptor*>(&file));
  return source;
}

PixelSize size_of(const VipsPicture& picture) {
  return {static_cast<std::uint32_t>(picture->Xsize), static_cast<std::uint32_t>(picture->Ysize)};
}

/// Pulls strips through the pipeline on the calling thread, so that libvips starts no threads of its own.
class VipsReader : public ImageReader {
 public:
  const void* next_row() final {
    // With 40 rows, strips are prepared at rows 0, 16 and 32, the last with only 8. Each replaces
    // the one before, which ends the validity of the earlier rows.
    if (next_y_ % kStripRows == 0) {
      const VipsRect strip{0, next_y_, picture_->Xsize, std::min(kStripRows, picture_->Ysize - next_y_)};
      check(vips_region_prepare(region_.get(), &strip));
    }
    const int y = next_y_++;
    return VIPS_REGION_ADDR(region_.get(), 0, y);
  }

 protected:
  RowLayout deliver(const VipsPicture& loaded, bool deep) {
    if (size_of(loaded) != header_.size) fail("Die Bildgröße widerspricht dem Dateikopf");
    const VipsPicture rgb =
        apply(vips_colourspace, loaded, deep ? VIPS_INTERPRETATION_RGB16 : VIPS_INTERPRETATION_sRGB);
    // Bands beyond the fourth are dropped: five become RGBA.
    const std::size_t channels = rgb->Bands > static_cast<int>(kRgb) ? kRgba : kRgb;
    const VipsPicture bands = apply(vips_extract_band, rgb, 0, "n", static_cast<int>(channels));
    // Rows are handed out as raw memory, so the sample width must be what was asked for: two bytes
    // if deep, otherwise one.
    picture_ = apply(vips_cast, bands, deep ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR);
    region_.reset(vips_region_new(picture_.get()));
    if (!region_) check(-1);
    return {.channels = channels};
  }

 private:
  VipsPicture picture_;
  GObjectPtr<VipsRegion> region_;
  int next_y_ = 0;
};

class TiffReader : public VipsReader {
 public:
  explicit TiffReader(const Descriptor& file)
      : loaded_(apply(vips_tiffload_source, open_source(file), "access", VIPS_ACCESS_SEQUENTIAL)) {
    header_.size = size_of(loaded_);
    header_.bytes_per_pixel = VIPS_IMAGE_SIZEOF_PEL(loaded_.get());
    header_.is_deep = loaded_->BandFmt == VIPS_FORMAT_USHORT;
    // The whole picture may be a single strip or tile.
    header_.working_bytes = header_.pixel_count() * header_.bytes_per_pixel;
  }

  RowLayout start(const RowRequest& request) override { return deliver(loaded_, request.deep); }

 private:
  VipsPicture loaded_;
};

/// The loader reads the whole file for its header, so the size is taken from the file's first bytes.
class GifReader : public VipsReader {
 public:
  explicit GifReader(const Descriptor& file) : file_(file) {
    const FileRange whole(file);
    const auto side = [&](std::uint64_t offset) {
      return static_cast<std::uint32_t>(whole.number(offset, 2, ByteOrder::little));
    };
    // A GIF has its width at byte 6 and its height at byte 8, low byte first: 80 02 reads as
    // 0x0280, or 640.
    header_.size = {side(6), side(8)};
    header_.bytes_per_pixel = kRgba;
    header_.working_bytes = whole.size() + header_.pixel_count() * kRgba;
  }

  RowLayout start(const RowRequest&) override {
    return deliver(apply(vips_gifload_source, open_source(file_), "access", VIPS_ACCESS_SEQUENTIAL), false);
  }

 private:
  const Descriptor& file_;
};

}  // namespace

void prepare_image_libraries() {
  // A failed start stays recorded and is thrown again when a source is opened.
  ignoring_failure(start_vips);
}

std::unique_ptr<ImageReader> read_tiff(const Descriptor& file) {
  return std::make_unique<TiffReader>(file);
}

std::unique_ptr<ImageReader> read_gif(const Descriptor& file) {
  return std::make_unique<GifReader>(file);
}

}  // namespace grove
