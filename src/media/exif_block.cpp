#include "media/exif_block.h"

#include <algorithm>

#include "media/boxes.h"
#include "media/image_format.h"

namespace grove {
namespace {

constexpr std::string_view kExifMark{"Exif\0\0", 6};

/// Each segment or chunk costs a read, and a hostile file can consist of empty ones.
constexpr int kMaxSteps = 100'000;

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
    const FileRange content = rest.part(2, length).from(2);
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
    rest = rest.from(8 + length + 4);
  }
  return std::nullopt;
}

std::optional<FileRange> find_in_webp(const FileRange& file) {
  FileRange rest = file.from(12);
  for (int step = 0; step < kMaxSteps && rest.size() > 0; ++step) {
    const std::uint64_t length = rest.number(4, 4, ByteOrder::little);
    if (rest.starts_with("EXIF")) return without_mark(rest.part(8, length));
    rest = rest.from(8 + length + length % 2);
  }
  return std::nullopt;
}

/// Reads the fields of a box one after the other.
class Fields {
 public:
  /// Takes the version and the flags, with which all boxes of interest begin.
  explicit Fields(const FileRange& content) : rest_(content), version_(take(4) >> 24) {}

  std::uint64_t version() const { return version_; }
  const FileRange& rest() const { return rest_; }

  std::uint64_t take(std::size_t width) {
    const std::uint64_t value = rest_.number(0, width);
    skip(width);
    return value;
  }

  void skip(std::uint64_t count) { rest_ = rest_.from(count); }

 private:
  FileRange rest_;
  std::uint64_t version_;
};

FileRange content_of(const std::vector<Box>& boxes, std::string_view type) {
  const auto found = std::ranges::find(boxes, type, &Box::type);
  if (found == boxes.end()) fail("Box {} fehlt", type);
  return found->content;
}

std::optional<std::uint64_t> find_exif_item(const std::vector<Box>& meta) {
  Fields list(content_of(meta, "iinf"));
  list.skip(list.version() == 0 ? 2 : 4);
  for (const Box& box : read_boxes(list.rest())) {
    Fields entry(box.content);
    const std::uint64_t id = entry.take(entry.version() < 3 ? 2 : 4);
    entry.skip(2);
    if (entry.rest().starts_with("Exif")) return id;
  }
  return std::nullopt;
}

/// The first extent of an item; EXIF data are written in one piece.
std::optional<FileRange> locate_item(const FileRange& file, const std::vector<Box>& meta, std::uint64_t wanted) {
  Fields table(content_of(meta, "iloc"));
  const std::uint64_t widths = table.take(2);
  const std::size_t offset_width = widths >> 12;
  const std::size_t length_width = widths >> 8 & 0xF;
  const std::size_t base_width = widths >> 4 & 0xF;
  const std::size_t index_width = table.version() > 0 ? widths & 0xF : 0;
  const std::size_t id_width = table.version() < 2 ? 2 : 4;

  const std::uint64_t count = std::min<std::uint64_t>(table.take(id_width), kMaxSteps);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t id = table.take(id_width);
    const bool lies_in_meta = table.version() > 0 && (table.take(2) & 0xF) == 1;
    table.skip(2);
    const std::uint64_t base = table.take(base_width);
    const std::uint64_t extents = table.take(2);
    if (id == wanted && extents > 0) {
      table.skip(index_width);
      const FileRange item = (lies_in_meta ? content_of(meta, "idat") : file).from(base).from(table.take(offset_width));
      const std::uint64_t length = table.take(length_width);
      return length == 0 ? item : item.part(0, length);
    }
    table.skip(extents * (index_width + offset_width + length_width));
  }
  return std::nullopt;
}

std::optional<FileRange> find_in_heif(const FileRange& file) {
  const std::vector<Box> meta = read_boxes(Fields(content_of(read_boxes(file), "meta")).rest());
  const auto id = find_exif_item(meta);
  const auto item = id ? locate_item(file, meta, *id) : std::nullopt;
  if (!item) return std::nullopt;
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
  const ByteOrder order = block.starts_with("II") ? ByteOrder::little : ByteOrder::big;
  constexpr std::uint64_t kTiffMagic = 42;
  if (block.number(2, 2, order) != kTiffMagic) fail("Kein TIFF-Kopf");
  return order;
}

}  // namespace grove
