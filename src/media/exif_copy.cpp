#include "media/exif_copy.h"

#include "media/exif_block.h"
#include "media/exif_directory.h"

namespace grove {
namespace {

constexpr std::uint16_t kOrientation = 0x0112;
constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint16_t kGpsPointer = 0x8825;
constexpr std::uint16_t kInteropPointer = 0xA005;
constexpr std::uint16_t kPixelXDimension = 0xA002;
constexpr std::uint16_t kPixelYDimension = 0xA003;
constexpr std::uint16_t kMakerNote = 0x927C;

/// Offsets that are written anew, and what is true of the original's file only: its layout, its thumbnail, and the
/// blocks that another segment of a file holds (XMP, which repeats the orientation, a colour profile, Photoshop's
/// resources with their own thumbnail).
constexpr std::uint16_t kLeftOut[] = {
    0x00FE, 0x00FF, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010A,       0x0111,      0x0115,          0x0116,
    0x0117, 0x011C, 0x013D, 0x0140, 0x0142, 0x0143, 0x0144, 0x0145,       0x014A,      0x0152,          0x0153,
    0x0201, 0x0202, 0x0212, 0x02BC, 0x8649, 0x8773, 0x935C, kExifPointer, kGpsPointer, kInteropPointer, kMakerNote};

constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kInlineBytes = 4;
/// What an APP1 segment holds after its length and the mark "Exif\0\0".
constexpr std::size_t kMaxBlockBytes = 65'535 - 2 - 6;

std::string in_order(std::uint64_t value, std::size_t width, ByteOrder order) {
  std::string bytes(width, '\0');
  for (std::size_t i = 0; i < width; ++i)
    bytes[order == ByteOrder::big ? width - 1 - i : i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class BlockWriter {
 public:
  explicit BlockWriter(ByteOrder order) : order_(order) {
    block_ = (order == ByteOrder::little ? "II" : "MM") + in_order(42, 2, order) + in_order(0, 4, order);
  }

  ExifEntry number(std::uint16_t type, std::uint32_t value) const {
    return {type, 1, in_order(value, exif_type_width(type), order_)};
  }

  /// Appends a directory and its longer values, and answers where it starts. An empty one is left out, as 0.
  std::uint32_t append(const ExifEntries& directory) {
    if (directory.empty()) return 0;
    const std::size_t start = block_.size();
    const std::size_t values_start = start + 2 + directory.size() * kEntryBytes + 4;
    std::string entries = in_order(directory.size(), 2, order_);
    std::string values;
    for (const auto& [tag, entry] : directory) {
      entries += in_order(tag, 2, order_) + in_order(entry.type, 2, order_) + in_order(entry.count, 4, order_);
      if (entry.bytes.size() <= kInlineBytes) {
        entries += entry.bytes + std::string(kInlineBytes - entry.bytes.size(), '\0');
        continue;
      }
      entries += in_order(values_start + values.size(), 4, order_);
      values += entry.bytes + std::string(entry.bytes.size() % 2, '\0');
    }
    block_ += entries + in_order(0, 4, order_) + values;
    return static_cast<std::uint32_t>(start);
  }

  /// Makes `first` the directory of the primary image.
  std::string finish(std::uint32_t first) && {
    block_.replace(4, 4, in_order(first, 4, order_));
    return std::move(block_);
  }

 private:
  ByteOrder order_;
  std::string block_;
};

void leave_out_the_originals_own(ExifEntries& directory) {
  for (const std::uint16_t tag : kLeftOut) directory.erase(tag);
}

std::string made_over(const ExifDirectoryReader& reader, PixelSize size) {
  ExifEntries image = reader.first();
  ExifEntries exif = reader.follow(image, kExifPointer);
  ExifEntries gps = reader.follow(image, kGpsPointer);
  ExifEntries interop = reader.follow(exif, kInteropPointer);
  for (ExifEntries* directory : {&image, &exif, &gps, &interop}) leave_out_the_originals_own(*directory);
  if (image.empty() && exif.empty() && gps.empty()) return {};

  BlockWriter writer(reader.order());
  // The pixels of the copy are upright already.
  image[kOrientation] = writer.number(kExifShort, 1);
  exif[kPixelXDimension] = writer.number(kExifLong, size.width);
  exif[kPixelYDimension] = writer.number(kExifLong, size.height);
  if (const std::uint32_t start = writer.append(interop)) exif[kInteropPointer] = writer.number(kExifLong, start);
  image[kExifPointer] = writer.number(kExifLong, writer.append(exif));
  if (const std::uint32_t start = writer.append(gps)) image[kGpsPointer] = writer.number(kExifLong, start);
  const std::uint32_t first = writer.append(image);
  std::string block = std::move(writer).finish(first);
  return block.size() <= kMaxBlockBytes ? block : std::string();
}

}  // namespace

std::string exif_for_copy(const Path& photo, PixelSize size) {
  return ignoring_failure([&] {
           const Descriptor file = Descriptor::open_regular_file(photo);
           const auto block = find_exif_block(FileRange(file));
           return block ? made_over(ExifDirectoryReader(*block), size) : std::string();
         })
      .value_or(std::string());
}

}  // namespace grove
