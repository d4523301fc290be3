/*
 * Finds the EXIF data by walking the container that the file's content reveals, reading the head
 * of each segment or chunk and skipping over the rest. Whatever the container, the range answered
 * should start at the TIFF header, because the offsets inside count from there. `tiff_byte_order`
 * then checks that header before anything is read through it.
 */
#include "media/exif_block.h"

#include "media/heif_items.h"
#include "media/image_format.h"

namespace grove {
namespace {

// The length is given because the mark contains zero bytes, at which a plain literal would end.
constexpr std::string_view kExifMark{"Exif\0\0", 6};

/// Each segment or chunk costs a read, and a hostile file can consist of empty ones.
constexpr int kMaxSteps = 100'000;

// JPEG requires the mark; in the other containers it is removed if a writer put it there.
FileRange without_mark(const FileRange& block) {
  return block.starts_with(kExifMark) ? block.from(kExifMark.size()) : block;
}

std::optional<FileRange> find_in_jpeg(const FileRange& file) {
  constexpr std::uint64_t kFill = 0xFFFF;
  constexpr std::uint64_t kApp1 = 0xFFE1;
  constexpr std::uint64_t kStartOfScan = 0xFFDA;
  FileRange rest = file.from(2);
  for (int step = 0; step < kMaxSteps; ++step) {
    const std::uint64_t head = rest.number(0, 4);
    const std::uint64_t marker = head >> 16;
    const std::uint64_t length = head & 0xFFFF;
    if (marker == kStartOfScan) break;
    if (marker == kFill || marker >> 8 != 0xFF) {
      rest = rest.from(1);
      continue;
    }
    // The length counts its own two bytes but not the marker. With FF E1 00 10 it is 16: 14 bytes
    // of content, and the next segment starts 18 bytes on.
    const FileRange content = rest.part(2, length).from(2);
    // APP1 also carries XMP, so the marker alone does not settle it.
    if (marker == kApp1 && content.starts_with(kExifMark)) return without_mark(content);
    rest = rest.from(2 + length);
  }
  return std::nullopt;
}

std::optional<FileRange> find_in_png(const FileRange& file) {
  FileRange rest = file.from(8);
  for (int step = 0; step < kMaxSteps; ++step) {
    const std::string head = rest.bytes(0, 8);
    const std::uint64_t length = to_number(head.substr(0, 4));
    if (head.ends_with("eXIf")) return without_mark(rest.part(8, length));
    if (head.ends_with("IEND")) break;
    // A chunk's length covers its data only: 8 bytes of head come before and a 4-byte checksum
    // after, so a length of 13 moves on by 25.
    rest = rest.from(8 + length + 4);
  }
  return std::nullopt;
}

std::optional<FileRange> find_in_webp(const FileRange& file) {
  FileRange rest = file.from(12);
  for (int step = 0; step < kMaxSteps && rest.size() > 0; ++step) {
    const std::uint64_t length = rest.number(4, 4, ByteOrder::little);
    if (rest.starts_with("EXIF")) return without_mark(rest.part(8, length));
    // Chunks are padded to an even length, which the stored length leaves out: 5 moves on by 8 + 5
    // + 1 = 14.
    rest = rest.from(8 + length + length % 2);
  }
  return std::nullopt;
}

std::optional<std::uint64_t> find_exif_item(const std::vector<Box>& meta) {
  for (const HeifItem& item : read_heif_items(meta))
    if (item.type == "Exif") return item.id;
  return std::nullopt;
}

std::optional<FileRange> find_in_heif(const FileRange& file) {
  const std::vector<Box> meta = read_heif_meta(file);
  const auto id = find_exif_item(meta);
  const auto item = id ? locate_heif_item(file, meta, *id) : std::nullopt;
  if (!item) return std::nullopt;
  // The item opens with a 4-byte number that says how many bytes lie between it and the TIFF
  // header. With 6, the data start at byte 10.
  return without_mark(item->from(4 + item->number(0, 4)));
}

}  // namespace

std::optional<FileRange> find_exif_block(const FileRange& file) {
  const auto format = sniff_image_format(file);
  if (format == ImageFormat::jpeg) return find_in_jpeg(file);
  if (format == ImageFormat::tiff) return file;
  if (format == ImageFormat::png) return find_in_png(file);
  if (format == ImageFormat::webp) return find_in_webp(file);
  if (format == ImageFormat::heif) return find_in_heif(file);
  return std::nullopt;
}

ByteOrder tiff_byte_order(const FileRange& block) {
  // Anything but "II" is taken as big-endian; the number 42, read in that order, then has to
  // confirm it.
  const ByteOrder order = block.starts_with("II") ? ByteOrder::little : ByteOrder::big;
  constexpr std::uint64_t kTiffMagic = 42;
  if (block.number(2, 2, order) != kTiffMagic) fail("Kein TIFF-Kopf");
  return order;
}

}  // namespace grove
