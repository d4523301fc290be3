#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace grove {

enum class ByteOrder { big, little };

/// Up to eight bytes as an unsigned number.
std::uint64_t to_number(std::string_view bytes, ByteOrder order = ByteOrder::big);

/// A stretch of an open file, for parsers that follow offsets which they cannot trust. Offsets count from its start,
/// and reaching past its end is a `Failure`. The file must outlive it.
class FileRange {
 public:
  explicit FileRange(const Descriptor& file) : file_(&file), size_(file.size()) {}

  std::uint64_t size() const { return size_; }

  /// Where it ends in the file.
  std::uint64_t end() const { return start_ + size_; }

  bool holds(std::uint64_t offset, std::uint64_t size) const { return offset <= size_ && size <= size_ - offset; }

  FileRange part(std::uint64_t offset, std::uint64_t size) const;
  FileRange from(std::uint64_t offset) const { return part(offset, size_ - offset); }

  std::string bytes(std::uint64_t offset, std::size_t count) const;
  std::uint64_t number(std::uint64_t offset, std::size_t width, ByteOrder order = ByteOrder::big) const;

  bool starts_with(std::string_view mark) const { return holds(0, mark.size()) && bytes(0, mark.size()) == mark; }

 private:
  const Descriptor* file_;
  std::uint64_t start_ = 0;
  std::uint64_t size_;
};

}  // namespace grove
