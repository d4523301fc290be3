#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "media/exif.h"

namespace grove {

/// Builds EXIF data value by value, including such as no tool would agree to write.
class ExifWriter {
 public:
  ExifWriter& text(ExifTag tag, std::string_view text);
  ExifWriter& integer(ExifTag tag, std::uint32_t value);
  ExifWriter& rationals(ExifTag tag, const std::vector<std::array<std::uint32_t, 2>>& values);
  ExifWriter& signed_rationals(ExifTag tag, const std::vector<std::array<std::int32_t, 2>>& values);

  /// An entry of any type, listed ahead of those of the calls above, so that a directory may hold its tag twice.
  ExifWriter& ahead(ExifTag tag, std::uint16_t type, std::size_t count, std::string bytes);

  /// The type of the pointer to a sub-directory, which is otherwise LONG.
  ExifWriter& pointer_type(ExifDirectory directory, std::uint16_t type);

  bool empty() const { return values_.empty() && ahead_.empty(); }

  /// The JPEG file with these data in it.
  std::string insert_into(std::string jpeg) const;

 private:
  struct Value {
    std::uint16_t type;
    std::size_t count;
    std::string bytes;
  };

  /// Appends a directory with its values, and answers where it starts.
  std::uint32_t append_directory(ExifDirectory directory, std::string& block) const;

  std::map<ExifTag, Value> values_;
  std::vector<std::pair<ExifTag, Value>> ahead_;
  std::map<ExifDirectory, std::uint16_t> pointer_types_;
};

}  // namespace grove
