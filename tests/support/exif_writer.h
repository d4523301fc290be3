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

  bool empty() const { return values_.empty(); }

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
};

}  // namespace grove
