/*
 * Decodes the first frame of a WebP file onto a canvas and encodes pictures as lossless WebP. The
 * constructor judges size, alpha and memory by the head of the file; `start` then reads it all,
 * finds the frame, checks the canvas against the header and draws. Afterwards the base class only
 * steps through the finished canvas.
 */
#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>

#include "base/owned.h"
#include "media/codecs/image_reader.h"
#include "media/encode.h"
#include "media/file_range.h"

namespace grove {
namespace {

/// The size is in the first chunk; which codec is used may only show after a colour profile.
constexpr std::uint64_t kHeaderBytes = 65'536;

const std::uint8_t* as_bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

[[noreturn]] void fail_as_damaged() {
  fail("Beschädigte WebP-Datei");
}

class WebpReader : public WholeImageReader {
 public:
  explicit WebpReader(const Descriptor& file) : file_(file) {
    const std::string head = file_.bytes(0, std::min(file_.size(), kHeaderBytes));
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(as_bytes(head), head.size(), &features) != VP8_STATUS_OK) fail_as_damaged();
    header_.size = {static_cast<std::uint32_t>(features.width), static_cast<std::uint32_t>(features.height)};
    header_.bytes_per_pixel = features.has_alpha ? kRgba : kRgb;

    // The lossless codec, which also serves alpha, works in a picture of its own.
    constexpr int kLossy = 1;
    const bool is_plain_lossy = features.format == kLossy && !features.has_alpha;
    // The file's size counts because `start` reads it whole. For 1000 × 1000 pixels, 3 MB are
    // added if plain lossy, 7 MB if lossless without alpha and 8 MB with alpha.
    header_.working_bytes =
        file_.size() + header_.pixel_count() * (header_.bytes_per_pixel + (is_plain_lossy ? 0 : kRgba));
  }

  RowLayout start(const RowRequest&) override {
    // The demuxer and the frame point into these bytes, which are declared first so that they are
    // freed last.
    const std::string bytes = file_.bytes(0, file_.size());
    const WebPData data{as_bytes(bytes), bytes.size()};
    const Owned<WebPDemuxer, WebPDemuxDelete> demuxer(WebPDemux(&data));
    WebPIterator frame;
    if (!demuxer || !WebPDemuxGetFrame(demuxer.get(), 1, &frame)) fail_as_damaged();
    const Owned<WebPIterator, WebPDemuxReleaseIterator> frame_owner(&frame);

    canvas_ = Image::blank(
        {WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH), WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT)},
        header_.bytes_per_pixel);
    // Stores only the address, so it can come before the drawing, and a wrong size fails before
    // any pixel is decoded.
    deliver(canvas_.pixels.data(), canvas_.row_bytes(), canvas_.size());
    draw(frame);
    return {.channels = canvas_.channels};
  }

 private:
  /// The first frame of an animation may cover only a part of the canvas; the demuxer has checked that it is inside.
  void draw(const WebPIterator& frame) {
    std::uint8_t* corner = canvas_.at(frame.x_offset, frame.y_offset);
    // Bytes from the corner to the canvas's end. In a 100 × 80 RGBA canvas with rows of 400 bytes,
    // a frame at (10, 20) starts at 8040, which leaves 32000 - 8040 = 23960.
    const std::size_t room = canvas_.at(0, canvas_.height) - corner;
    const auto decode_into = canvas_.channels == kRgba ? WebPDecodeRGBAInto : WebPDecodeRGBInto;
    if (!decode_into(frame.fragment.bytes, frame.fragment.size, corner, room, static_cast<int>(canvas_.row_bytes())))
      fail_as_damaged();
  }

  FileRange file_;
  Image canvas_;
};

}  // namespace

std::unique_ptr<ImageReader> read_webp(const Descriptor& file) {
  return std::make_unique<WebpReader>(file);
}

std::string encode_lossless_webp(const Image& image) {
  const auto encode = image.channels == kRgba ? WebPEncodeLosslessRGBA : WebPEncodeLosslessRGB;
  std::uint8_t* bytes = nullptr;
  const std::size_t size = encode(image.pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height),
                                  static_cast<int>(image.row_bytes()), &bytes);
  const Owned<std::uint8_t, WebPFree> owner(bytes);
  // The encoder reports failure as a size of 0, for example for a side above 16383 pixels, the
  // format's limit.
  if (size == 0) fail("{} × {} Pixel lassen sich nicht als WebP speichern", image.width, image.height);
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace grove
