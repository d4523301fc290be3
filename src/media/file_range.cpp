/*
 * Reads bytes and numbers from a stretch of a file, checking each request against its bounds
 * first.
 */
#include "media/file_range.h"

namespace grove {
namespace {

[[noreturn]] void fail_at_end() {
  fail("Unerwartetes Dateiende");
}

}  // namespace

std::uint64_t to_number(std::string_view bytes, ByteOrder order) {
  std::uint64_t number = 0;
  // The most significant byte goes first: 34 12 in little-endian order gives 0x12, then 0x1234.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    number = number << 8 | static_cast<std::uint8_t>(bytes[order == ByteOrder::big ? i : bytes.size() - 1 - i]);
  return number;
}

FileRange FileRange::part(std::uint64_t offset, std::uint64_t size) const {
  if (!holds(offset, size)) fail_at_end();
  FileRange part = *this;
  part.start_ += offset;
  part.size_ = size;
  return part;
}

std::string FileRange::bytes(std::uint64_t offset, std::size_t count) const {
  // Checked before the allocation, so that an absurd count costs no memory.
  if (!holds(offset, count)) fail_at_end();
  std::string bytes(count, '\0');
  // Falls short when the file has shrunk since its size was taken.
  if (file_->read_at(start_ + offset, bytes) != count) fail_at_end();
  return bytes;
}

std::uint64_t FileRange::number(std::uint64_t offset, std::size_t width, ByteOrder order) const {
  return to_number(bytes(offset, width), order);
}

}  // namespace grove
