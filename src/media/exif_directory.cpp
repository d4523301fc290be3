/*
 * Reads TIFF directories into maps from tag to raw bytes, still in the block's byte order. A
 * caller starts with `first` and passes its result to `follow` for each directory it wants. The
 * link to a next directory is not read, so no chain of them can loop. Damage in one entry costs
 * only that entry.
 */
#include "media/exif_directory.h"

#include <algorithm>
#include <optional>

#include "media/exif_block.h"

namespace grove {
namespace {

constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kInlineBytes = 4;
// Together these two bound the values of one directory to 1 MiB, whatever sizes the file claims.
constexpr std::uint64_t kMaxEntries = 1024;
constexpr std::uint64_t kMaxValueBytes = 1024;

std::optional<ExifEntry> read_entry(const FileRange& block, std::string_view entry, ByteOrder order) {
  const auto type = static_cast<std::uint16_t>(to_number(entry.substr(2, 2), order));
  const std::uint64_t count = to_number(entry.substr(4, 4), order);
  const std::uint64_t size = count * exif_type_width(type);
  // The size is 0 for an unknown type as well as for an empty value.
  if (size == 0 || size > kMaxValueBytes) return std::nullopt;
  // Up to 4 bytes sit in the entry itself, so one SHORT is read in place. Three RATIONALs take 24
  // bytes, and the field holds their offset instead.
  if (size <= kInlineBytes)
    return ExifEntry{type, static_cast<std::uint32_t>(count), std::string(entry.substr(8, size))};
  const std::uint64_t offset = to_number(entry.substr(8, 4), order);
  if (!block.holds(offset, size)) return std::nullopt;
  return ExifEntry{type, static_cast<std::uint32_t>(count), block.bytes(offset, size)};
}

}  // namespace

std::size_t exif_type_width(std::uint16_t type) {
  switch (type) {
    case kExifByte:
    case kExifAscii:
    case kExifUndefined:
      return 1;
    case kExifShort:
      return 2;
    case kExifLong:
    case kExifDirectory:
      return 4;
    case kExifRational:
    case kExifSignedRational:
      return 8;
    default:
      return 0;
  }
}

ExifDirectoryReader::ExifDirectoryReader(const FileRange& block) : block_(block), order_(tiff_byte_order(block)) {}

ExifEntries ExifDirectoryReader::first() const {
  return read(block_.number(4, 4, order_));
}

ExifEntries ExifDirectoryReader::follow(const ExifEntries& parent, std::uint16_t pointer) const {
  const auto found = parent.find(pointer);
  if (found == parent.end()) return {};
  const ExifEntry& entry = found->second;
  if (entry.type != kExifByte && entry.type != kExifShort && entry.type != kExifLong && entry.type != kExifDirectory)
    return {};
  const std::string_view first_value = std::string_view(entry.bytes).substr(0, exif_type_width(entry.type));
  // Unlike in `first`, a failure here gives an empty directory, so a broken pointer does not cost
  // the caller its other directories.
  return ignoring_failure([&] { return read(to_number(first_value, order_)); }).value_or(ExifEntries());
}

ExifEntries ExifDirectoryReader::read(std::uint64_t offset) const {
  const FileRange table = block_.from(offset + 2);
  // The stated count is cut to the entries that fit: with 100 bytes left, at most 8 are read.
  const std::size_t count = std::min({block_.number(offset, 2, order_), table.size() / kEntryBytes, kMaxEntries});
  const std::string entries = table.bytes(0, count * kEntryBytes);
  ExifEntries directory;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view entry = std::string_view(entries).substr(i * kEntryBytes, kEntryBytes);
    const auto tag = static_cast<std::uint16_t>(to_number(entry.substr(0, 2), order_));
    // `emplace` keeps the first readable entry where a tag occurs twice.
    if (auto value = read_entry(block_, entry, order_)) directory.emplace(tag, std::move(*value));
  }
  return directory;
}

}  // namespace grove
