#include "support/exif_writer.h"

namespace grove {
namespace {

std::string big_endian(std::size_t value, std::size_t width) {
  std::string bytes;
  while (width-- > 0) bytes += static_cast<char>(value >> (8 * width));
  return bytes;
}

}  // namespace

ExifWriter& ExifWriter::text(ExifTag tag, std::string_view text) {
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

std::uint32_t ExifWriter::append_directory(ExifDirectory directory, std::string& block) const {
  std::string entries;
  for (const auto& [tag, value] : values_) {
    if (tag.directory != directory) continue;
    entries += big_endian(tag.number, 2) + big_endian(value.type, 2) + big_endian(value.count, 4);
    if (value.bytes.size() <= 4) {
      entries += value.bytes + std::string(4 - value.bytes.size(), '\0');
    } else {
      entries += big_endian(block.size(), 4);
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
  ExifWriter linked = *this;
  if (const auto start = append_directory(ExifDirectory::exif, block))
    linked.integer({ExifDirectory::image, 0x8769}, start);
  if (const auto start = append_directory(ExifDirectory::gps, block))
    linked.integer({ExifDirectory::image, 0x8825}, start);
  const std::uint32_t first = linked.append_directory(ExifDirectory::image, block);
  block.replace(4, 4, big_endian(first, 4));

  const std::string content = std::string("Exif\0\0", 6) + block;
  return jpeg.insert(2, "\xFF\xE1" + big_endian(content.size() + 2, 2) + content);
}

}  // namespace grove
