/*
 * Collects tag values as ready-made big-endian bytes and lays them out as a TIFF block inside a
 * JPEG's APP1 segment. The setters fill `values_`, where a tag set again replaces its former
 * value, and `ahead_`, which keeps duplicates. `insert_into` then writes the sub-directories first
 * and the image directory last, since that one must hold their offsets.
 */
#include "support/exif_writer.h"

namespace grove {
namespace {

// Bits above `width` bytes are dropped: 0x8769 in two bytes gives 87 69, in one byte 69.
std::string big_endian(std::size_t value, std::size_t width) {
  std::string bytes;
  while (width-- > 0) bytes += static_cast<char>(value >> (8 * width));
  return bytes;
}

/// Of one value, by the numbers of the TIFF format's types.
std::size_t width_of(std::uint16_t type) {
  constexpr std::size_t kWidths[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  return type < std::size(kWidths) ? kWidths[type] : 0;
}

}  // namespace

ExifWriter& ExifWriter::text(ExifTag tag, std::string_view text) {
  // The count includes the closing NUL, so "abc" counts 4 and still fits into the entry itself.
  values_[tag] = {2, text.size() + 1, std::string(text) + '\0'};
  return *this;
}

ExifWriter& ExifWriter::integer(ExifTag tag, std::uint32_t value) {
  values_[tag] = {4, 1, big_endian(value, 4)};
  return *this;
}

ExifWriter& ExifWriter::rationals(ExifTag tag, const std::vector<std::array<std::uint32_t, 2>>& values) {
  Value& value = values_[tag] = {5, values.size(), ""};
  for (const auto& [numerator, denominator] : values)
    value.bytes += big_endian(numerator, 4) + big_endian(denominator, 4);
  return *this;
}

ExifWriter& ExifWriter::signed_rationals(ExifTag tag, const std::vector<std::array<std::int32_t, 2>>& values) {
  Value& value = values_[tag] = {10, values.size(), ""};
  for (const auto& [numerator, denominator] : values)
    value.bytes +=
        big_endian(static_cast<std::uint32_t>(numerator), 4) + big_endian(static_cast<std::uint32_t>(denominator), 4);
  return *this;
}

ExifWriter& ExifWriter::ahead(ExifTag tag, std::uint16_t type, std::size_t count, std::string bytes) {
  // Neither type nor count is checked against the bytes, which lets a test write entries that
  // contradict themselves.
  ahead_.emplace_back(tag, Value{type, count, std::move(bytes)});
  return *this;
}

ExifWriter& ExifWriter::pointer_type(ExifDirectory directory, std::uint16_t type) {
  pointer_types_[directory] = type;
  return *this;
}

// Offsets count from the start of `block`. With one rational and a block of 8 bytes, the value
// goes to 8, the directory to 16, and 16 is returned. 0 means that no entry belongs to the
// directory; it cannot be a real offset, as the header comes first.
std::uint32_t ExifWriter::append_directory(ExifDirectory directory, std::string& block) const {
  std::vector<std::pair<ExifTag, Value>> listed = ahead_;
  listed.insert(listed.end(), values_.begin(), values_.end());
  std::string entries;
  for (const auto& [tag, value] : listed) {
    if (tag.directory != directory) continue;
    entries += big_endian(tag.number, 2) + big_endian(value.type, 2) + big_endian(value.count, 4);
    if (value.bytes.size() <= 4) {
      entries += value.bytes + std::string(4 - value.bytes.size(), '\0');
    } else {
      entries += big_endian(block.size(), 4);
      // Padding to an even length keeps the next value or directory on an even offset.
      block += value.bytes + std::string(value.bytes.size() % 2, '\0');
    }
  }
  if (entries.empty()) return 0;
  const auto start = static_cast<std::uint32_t>(block.size());
  block += big_endian(entries.size() / 12, 2) + entries + big_endian(0, 4);
  return start;
}

std::string ExifWriter::insert_into(std::string jpeg) const {
  std::string block = "MM" + big_endian(42, 2) + big_endian(0, 4);
  // A copy takes the pointers, so this writer stays unchanged and can be used again.
  ExifWriter linked = *this;
  const auto link = [&](ExifDirectory directory, std::uint16_t pointer) {
    const auto start = append_directory(directory, block);
    if (start == 0) return;
    const auto type = pointer_types_.find(directory);
    if (type == pointer_types_.end()) {
      linked.integer({ExifDirectory::image, pointer}, start);
    } else {
      linked.values_[{ExifDirectory::image, pointer}] = {type->second, 1, big_endian(start, width_of(type->second))};
    }
  };
  link(ExifDirectory::exif, 0x8769);
  link(ExifDirectory::gps, 0x8825);
  const std::uint32_t first = linked.append_directory(ExifDirectory::image, block);
  // Fills in the four bytes left zero in the header, now that the image directory's place is
  // known.
  block.replace(4, 4, big_endian(first, 4));

  const std::string content = std::string("Exif\0\0", 6) + block;
  // Goes in behind the two-byte start marker. The length counts its own two bytes, so 100 bytes of
  // content give 102, and content can be 65533 bytes at most.
  return jpeg.insert(2, "\xFF\xE1" + big_endian(content.size() + 2, 2) + content);
}

}  // namespace grove
