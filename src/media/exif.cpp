#include "media/exif.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "media/exif_block.h"

namespace grove {
namespace {

enum Type : std::uint16_t {
  kByte = 1,
  kAscii = 2,
  kShort = 3,
  kLong = 4,
  kRational = 5,
  kUndefined = 7,
  kSignedRational = 10,
  kDirectory = 13
};

constexpr ExifTag kOrientation{ExifDirectory::image, 0x0112};
constexpr ExifTag kExifPointer{ExifDirectory::image, 0x8769};
constexpr ExifTag kGpsPointer{ExifDirectory::image, 0x8825};

constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kInlineBytes = 4;
constexpr std::uint64_t kMaxEntries = 1024;
/// Longer values are maker notes, profiles and strip tables.
constexpr std::uint64_t kMaxValueBytes = 1024;

/// 0 for the types that nothing here reads.
std::size_t width_of(std::uint16_t type) {
  switch (type) {
    case kByte:
    case kAscii:
    case kUndefined:
      return 1;
    case kShort:
      return 2;
    case kLong:
    case kDirectory:
      return 4;
    case kRational:
    case kSignedRational:
      return 8;
    default:
      return 0;
  }
}

class DirectoryReader {
 public:
  explicit DirectoryReader(const FileRange& block) : block_(block), order_(tiff_byte_order(block)) {}

  std::uint64_t first_offset() const { return block_.number(4, 4, order_); }

  /// A damaged entry costs only itself.
  void read(ExifDirectory directory, std::uint64_t offset, std::map<ExifTag, Exif::Value>& values) const {
    const FileRange table = block_.from(offset + 2);
    const std::size_t count = std::min({block_.number(offset, 2, order_), table.size() / kEntryBytes, kMaxEntries});
    const std::string entries = table.bytes(0, count * kEntryBytes);
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view entry = std::string_view(entries).substr(i * kEntryBytes, kEntryBytes);
      const ExifTag tag{directory, static_cast<std::uint16_t>(number(entry.substr(0, 2)))};
      if (auto value = read_value(entry)) values.emplace(tag, std::move(*value));
    }
  }

 private:
  std::uint64_t number(std::string_view bytes) const { return to_number(bytes, order_); }

  std::optional<Exif::Value> read_value(std::string_view entry) const {
    const auto type = static_cast<std::uint16_t>(number(entry.substr(2, 2)));
    const std::uint64_t size = number(entry.substr(4, 4)) * width_of(type);
    if (size == 0 || size > kMaxValueBytes) return std::nullopt;
    if (size <= kInlineBytes) return parse_value(type, entry.substr(8, size));
    const std::uint64_t offset = number(entry.substr(8));
    if (!block_.holds(offset, size)) return std::nullopt;
    return parse_value(type, block_.bytes(offset, size));
  }

  Exif::Value parse_value(std::uint16_t type, std::string_view bytes) const {
    Exif::Value value{.type = type};
    if (width_of(type) == 1) value.text = bytes;
    if (type == kAscii || type == kUndefined) return value;
    for (std::size_t at = 0; at < bytes.size(); at += width_of(type))
      value.numbers.push_back(parse_fraction(type, bytes.substr(at, width_of(type))));
    return value;
  }

  Rational parse_fraction(std::uint16_t type, std::string_view bytes) const {
    if (type != kRational && type != kSignedRational) return {static_cast<double>(number(bytes)), 1};
    const auto half = [&](std::size_t at) -> double {
      const auto bits = static_cast<std::uint32_t>(number(bytes.substr(at, 4)));
      if (type == kSignedRational) return static_cast<std::int32_t>(bits);
      return bits;
    };
    return {half(0), half(4)};
  }

  FileRange block_;
  ByteOrder order_;
};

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
  Exif exif;
  ignoring_failure([&] {
    const auto block = find_exif_block(FileRange(file));
    if (!block) return;
    const DirectoryReader reader(*block);
    reader.read(ExifDirectory::image, reader.first_offset(), exif.values_);
    const auto follow = [&](ExifTag pointer, ExifDirectory directory) {
      if (const auto offset = exif.integer(pointer))
        ignoring_failure([&] { reader.read(directory, *offset, exif.values_); });
    };
    follow(kExifPointer, ExifDirectory::exif);
    follow(kGpsPointer, ExifDirectory::gps);
  });
  return exif;
}

Exif Exif::read(const Path& path) {
  return ignoring_failure([&] { return read(Descriptor::open_regular_file(path)); }).value_or(Exif());
}

const Exif::Value& Exif::value(ExifTag tag) const {
  static const Value kAbsent;
  const auto found = values_.find(tag);
  return found == values_.end() ? kAbsent : found->second;
}

std::optional<std::uint32_t> Exif::integer(ExifTag tag) const {
  const Value& found = value(tag);
  if (found.numbers.empty() || found.type == kRational || found.type == kSignedRational) return std::nullopt;
  return static_cast<std::uint32_t>(found.numbers.front().numerator);
}

std::vector<Rational> Exif::numbers(ExifTag tag) const {
  return value(tag).numbers;
}

std::vector<std::string> Exif::strings(ExifTag tag) const {
  std::vector<std::string> strings;
  if (value(tag).type != kAscii) return strings;
  for (const std::string_view piece : split(value(tag).text, std::string_view("\0", 1)))
    if (piece.find_first_not_of(' ') != std::string_view::npos) strings.emplace_back(piece);
  return strings;
}

std::uint32_t exif_orientation(const Exif& exif) {
  return exif.integer(kOrientation).value_or(1);
}

std::uint32_t read_exif_orientation(const Path& path) {
  return exif_orientation(Exif::read(path));
}

std::optional<double> read_exif_gps_coordinate(const Exif& exif, std::uint16_t value_tag, std::uint16_t reference_tag) {
  const Exif::Value& parts = exif.value({ExifDirectory::gps, value_tag});
  // Some phones store the three parts as signed fractions; the sign belongs in the reference all the same.
  if ((parts.type != kRational && parts.type != kSignedRational) || parts.numbers.size() < 3) return std::nullopt;
  const auto degrees = gps_part(parts.numbers[0]);
  const auto minutes = gps_part(parts.numbers[1]);
  const auto seconds = gps_part(parts.numbers[2]);
  // A writer that rounds the seconds up stores 41.9° as 41° 53′ 60″; a minute of 60 has no such excuse.
  if (!degrees || !minutes || !seconds || *minutes >= 60 || *seconds > 60) return std::nullopt;
  const double value = *degrees + *minutes / 60 + *seconds / 3600;
  if (value > (value_tag == kGpsLatitude ? 90 : 180)) return std::nullopt;

  const std::string& reference = exif.value({ExifDirectory::gps, reference_tag}).text;
  const bool is_negative = (reference_tag == kGpsLatitudeRef && starts_with_letter(reference, "s")) ||
                           (reference_tag == kGpsLongitudeRef && starts_with_letter(reference, "w"));
  return is_negative ? -value : value;
}

}  // namespace grove
