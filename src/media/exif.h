#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"

// Nothing here fails: what is absent, damaged or of an unexpected type reads as empty. Any thread.

namespace grove {

enum class ExifDirectory { image, exif, gps };

struct ExifTag {
  ExifDirectory directory;
  std::uint16_t number;

  auto operator<=>(const ExifTag&) const = default;
};

struct Rational {
  double numerator = 0;
  double denominator = 1;

  /// Not finite when the denominator is 0, which cameras write for "unknown".
  double value() const { return numerator / denominator; }
};

/// The short values that describe a file's primary image. Those of its embedded thumbnail are never read.
class Exif {
 public:
  /// From a JPEG, TIFF, PNG, WebP or HEIF file.
  static Exif read(const Descriptor& file);
  static Exif read(const Path& path);

  /// The first value of a BYTE, SHORT or LONG.
  std::optional<std::uint32_t> integer(ExifTag tag) const;

  /// The values of a RATIONAL or SRATIONAL; those of a BYTE, SHORT or LONG as fractions.
  std::vector<Rational> numbers(ExifTag tag) const;

  /// The strings of an ASCII value that are more than padding.
  std::vector<std::string> strings(ExifTag tag) const;

  /// As stored; the TIFF format names the types by number.
  struct Value {
    std::uint16_t type = 0;
    std::string text;
    std::vector<Rational> numbers;
  };

  const Value& value(ExifTag tag) const;

 private:
  std::map<ExifTag, Value> values_;
};

/// The Orientation tag as it is stored, or 1.
std::uint32_t exif_orientation(const Exif& exif);
std::uint32_t read_exif_orientation(const Path& path);

inline constexpr std::uint16_t kGpsLatitudeRef = 1;
inline constexpr std::uint16_t kGpsLatitude = 2;
inline constexpr std::uint16_t kGpsLongitudeRef = 3;
inline constexpr std::uint16_t kGpsLongitude = 4;

/// Degrees, negative to the south and west. None unless the value is a possible one.
std::optional<double> read_exif_gps_coordinate(const Exif& exif, std::uint16_t value_tag, std::uint16_t reference_tag);

}  // namespace grove
