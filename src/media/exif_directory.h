#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "media/file_range.h"

// Whatever reads a photo's EXIF data or carries them into a copy reads them here, so that both find the same values.
// Any thread.

namespace grove {

/// The value types that the TIFF format names by number, of those that are read.
enum ExifType : std::uint16_t {
  kExifByte = 1,
  kExifAscii = 2,
  kExifShort = 3,
  kExifLong = 4,
  kExifRational = 5,
  kExifUndefined = 7,
  kExifSignedRational = 10,
  kExifDirectory = 13
};

/// The bytes of one value of a type; 0 for the types that are not read.
std::size_t exif_type_width(std::uint16_t type);

/// One entry of a directory as it is stored, its values in the byte order of their block.
struct ExifEntry {
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::string bytes;
};

/// By tag number. Of two entries with the same number, the first counts.
using ExifEntries = std::map<std::uint16_t, ExifEntry>;

/// The directories of an EXIF block. An entry of a type that is not read, whose values take more than 1,024 bytes
/// (maker notes, profiles and strip tables) or lie outside the block is passed over as though it were not there: a
/// damaged entry costs only itself.
class ExifDirectoryReader {
 public:
  /// Fails where the block does not start with a TIFF header.
  explicit ExifDirectoryReader(const FileRange& block);

  ByteOrder order() const { return order_; }

  /// The primary image's. Fails where its table lies outside the block.
  ExifEntries first() const;

  /// The directory that the entry `pointer` of `parent` leads to, when that is a BYTE, SHORT, LONG or IFD: the first
  /// value is its offset. Empty where there is no such entry or it leads nowhere readable.
  ExifEntries follow(const ExifEntries& parent, std::uint16_t pointer) const;

 private:
  ExifEntries read(std::uint64_t offset) const;

  FileRange block_;
  ByteOrder order_;
};

}  // namespace grove
