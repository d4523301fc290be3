/*
 * Turns a photo's EXIF directories into a map of values, so that later lookups need no file.
 * `Exif::read` finds the block, reads the image directory and the two directories it points to,
 * and parses each entry into text, numbers or both. The getters go through `value`, which answers
 * an empty value for an absent tag, so they test only type and content. Orientation and GPS
 * coordinates build on these lookups.
 */
#include "media/exif.h"

#include <cmath>

#include "base/text.h"
#include "media/exif_block.h"
#include "media/exif_directory.h"

namespace grove {
namespace {

constexpr std::uint16_t kOrientation = 0x0112;
constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint16_t kGpsPointer = 0x8825;

// A fraction is two 32-bit halves, numerator first. The signed kind passes through `int32_t`, so
// that 0xFFFFFFFF gives -1 and not 4294967295. Any other type becomes a whole number over 1.
Rational parse_fraction(std::uint16_t type, std::string_view bytes, ByteOrder order) {
  if (type != kExifRational && type != kExifSignedRational) return {static_cast<double>(to_number(bytes, order)), 1};
  const auto half = [&](std::size_t at) -> double {
    const auto bits = static_cast<std::uint32_t>(to_number(bytes.substr(at, 4), order));
    if (type == kExifSignedRational) return static_cast<std::int32_t>(bits);
    return bits;
  };
  return {half(0), half(4)};
}

// A BYTE value gets both text and numbers, ASCII and UNDEFINED only text. The loop advances by the
// width, which must not be 0: the directory reader drops entries of unknown types for that reason
// too.
Exif::Value parse_value(const ExifEntry& entry, ByteOrder order) {
  Exif::Value value{.type = entry.type};
  const std::size_t width = exif_type_width(entry.type);
  if (width == 1) value.text = entry.bytes;
  if (entry.type == kExifAscii || entry.type == kExifUndefined) return value;
  for (std::size_t at = 0; at < entry.bytes.size(); at += width)
    value.numbers.push_back(parse_fraction(entry.type, std::string_view(entry.bytes).substr(at, width), order));
  return value;
}

bool starts_with_letter(std::string_view text, std::string_view lower_case_letter) {
  return to_ascii_lower(trim(text)).starts_with(lower_case_letter);
}

/// None when it is negative or its denominator is 0.
std::optional<double> gps_part(const Rational& part) {
  const double value = part.value();
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

Exif Exif::read(const Descriptor& file) {
  // Declared outside the guarded step, so that values kept before a failure are still answered.
  Exif exif;
  ignoring_failure([&] {
    const auto block = find_exif_block(FileRange(file));
    if (!block) return;
    const ExifDirectoryReader reader(*block);
    const ExifEntries image = reader.first();
    const auto keep = [&](ExifDirectory directory, const ExifEntries& entries) {
      for (const auto& [number, entry] : entries)
        exif.values_.emplace(ExifTag{directory, number}, parse_value(entry, reader.order()));
    };
    keep(ExifDirectory::image, image);
    keep(ExifDirectory::exif, reader.follow(image, kExifPointer));
    keep(ExifDirectory::gps, reader.follow(image, kGpsPointer));
  });
  return exif;
}

Exif Exif::read(const Path& path) {
  return ignoring_failure([&] { return read(Descriptor::open_regular_file(path)); }).value_or(Exif());
}

// A found value lives in the map, so the reference is good only as long as this object.
const Exif::Value& Exif::value(ExifTag tag) const {
  static const Value kAbsent;
  const auto found = values_.find(tag);
  return found == values_.end() ? kAbsent : found->second;
}

std::optional<std::uint32_t> Exif::integer(ExifTag tag) const {
  const Value& found = value(tag);
  // A fraction is refused because its numerator alone would mislead: 1/50 would read as 1. This
  // also keeps negative numbers away from the unsigned cast.
  if (found.numbers.empty() || found.type == kExifRational || found.type == kExifSignedRational) return std::nullopt;
  return static_cast<std::uint32_t>(found.numbers.front().numerator);
}

std::vector<Rational> Exif::numbers(ExifTag tag) const {
  return value(tag).numbers;
}

std::vector<std::string> Exif::strings(ExifTag tag) const {
  std::vector<std::string> strings;
  if (value(tag).type != kExifAscii) return strings;
  // One ASCII value can hold several strings: "A\0B\0" gives "A" and "B", and the empty piece at
  // the end is dropped. The separator needs its explicit length, as a bare "\0" would make an
  // empty view.
  for (const std::string_view piece : split(value(tag).text, std::string_view("\0", 1)))
    if (piece.find_first_not_of(' ') != std::string_view::npos) strings.emplace_back(piece);
  return strings;
}

std::uint32_t exif_orientation(const Exif& exif) {
  return exif.integer({ExifDirectory::image, kOrientation}).value_or(1);
}

std::uint32_t read_exif_orientation(const Path& path) {
  return exif_orientation(Exif::read(path));
}

std::optional<double> read_exif_gps_coordinate(const Exif& exif, std::uint16_t value_tag, std::uint16_t reference_tag) {
  const Exif::Value& parts = exif.value({ExifDirectory::gps, value_tag});
  // Some phones store the three parts as signed fractions; the sign belongs in the reference all the same.
  if ((parts.type != kExifRational && parts.type != kExifSignedRational) || parts.numbers.size() < 3)
    return std::nullopt;
  const auto degrees = gps_part(parts.numbers[0]);
  const auto minutes = gps_part(parts.numbers[1]);
  const auto seconds = gps_part(parts.numbers[2]);
  // A writer that rounds the seconds up stores 41.9° as 41° 53′ 60″; a minute of 60 has no such excuse.
  if (!degrees || !minutes || !seconds || *minutes >= 60 || *seconds > 60) return std::nullopt;
  // 41° 53′ 60″ gives 41 + 0.8833 + 0.0167 = 41.9. The limit below is tested on this sum, so 90°
  // 0′ 1″ is refused as a latitude although each part passes.
  const double value = *degrees + *minutes / 60 + *seconds / 3600;
  if (value > (value_tag == kGpsLatitude ? 90 : 180)) return std::nullopt;

  const std::string& reference = exif.value({ExifDirectory::gps, reference_tag}).text;
  // The parts are never negative, so the sign comes from the reference alone. Without a readable
  // one the value counts as north or east.
  const bool is_negative = (reference_tag == kGpsLatitudeRef && starts_with_letter(reference, "s")) ||
                           (reference_tag == kGpsLongitudeRef && starts_with_letter(reference, "w"));
  return is_negative ? -value : value;
}

}  // namespace grove
