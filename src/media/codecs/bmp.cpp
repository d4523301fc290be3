/*
 * Reads a BMP picture in two stages. The constructor takes only the size from the header and
 * estimates the memory for decoding; `start` then feeds the file to a gdk-pixbuf loader and passes
 * the decoded pixels to `deliver`. Those pixels belong to the loader, which the reader keeps as a
 * member.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdlib>

#include "base/scope_exit.h"
#include "media/codecs/image_reader.h"
#include "media/file_range.h"
#include "platform/glib.h"

namespace grove {
namespace {

constexpr std::uint64_t kInfoOffset = 14;
/// The oldest kind of header has sides of 16 bits.
constexpr std::uint64_t kCoreInfoSize = 12;
constexpr std::uint64_t kPieceBytes = 65'536;

// The header begins with its own length, which decides the layout: with 12, the sides are two
// bytes each at offsets 4 and 6, otherwise four bytes each at 4 and 8.
PixelSize read_size(const FileRange& info) {
  const std::size_t width = info.number(0, 4, ByteOrder::little) == kCoreInfoSize ? 2 : 4;
  const auto side = [&](std::uint64_t offset) {
    // A negative height means that the rows run from the top.
    const std::int64_t value = static_cast<std::int32_t>(info.number(offset, width, ByteOrder::little));
    // The value was widened to 64 bits first, so that even the lowest 32-bit number has an
    // absolute value.
    return static_cast<std::uint32_t>(std::abs(value));
  };
  return {side(4), side(4 + width)};
}

class BmpReader : public WholeImageReader {
 public:
  explicit BmpReader(const Descriptor& file) : file_(file) {
    header_.size = read_size(file_.from(kInfoOffset));
    // Counts four channels, the most that a pixbuf has, since the real number is known only after
    // decoding.
    header_.working_bytes = header_.pixel_count() * kRgba;
  }

  RowLayout start(const RowRequest&) override {
    loader_.reset(glib_call(gdk_pixbuf_loader_new_with_type, "bmp"));
    feed_loader();
    const GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader_.get());
    if (!picture) fail("Beschädigte BMP-Datei");
    deliver(gdk_pixbuf_read_pixels(picture), gdk_pixbuf_get_rowstride(picture),
            {static_cast<std::uint32_t>(gdk_pixbuf_get_width(picture)),
             static_cast<std::uint32_t>(gdk_pixbuf_get_height(picture))});
    return {.channels = static_cast<std::size_t>(gdk_pixbuf_get_n_channels(picture))};
  }

 private:
  void feed_loader() {
    // The loader complains if it is dropped unclosed; a second close does nothing.
    const ScopeExit close([&] { gdk_pixbuf_loader_close(loader_.get(), nullptr); });
    for (std::uint64_t offset = 0; offset < file_.size(); offset += kPieceBytes) {
      const std::string piece = file_.bytes(offset, std::min(kPieceBytes, file_.size() - offset));
      glib_call(gdk_pixbuf_loader_write, loader_.get(), reinterpret_cast<const guchar*>(piece.data()), piece.size());
    }
    // Closing tells the loader that the data is complete, so it must come before the picture is
    // fetched. Its error goes through `glib_call`, whereas the guard's close discards its own.
    glib_call(gdk_pixbuf_loader_close, loader_.get());
  }

  FileRange file_;
  GObjectPtr<GdkPixbufLoader> loader_;
};

}  // namespace

std::unique_ptr<ImageReader> read_bmp(const Descriptor& file) {
  return std::make_unique<BmpReader>(file);
}

}  // namespace grove
