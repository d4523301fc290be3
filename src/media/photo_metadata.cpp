/*
 * Fills a `MediaMetadata` from a photo's EXIF tags and from the picture itself. The tags are
 * parsed once, and each helper then copies its own group of fields into the shared record, leaving
 * empty what is missing or unusable. The orientation has to be in the record before the size is
 * read, since the size is reported upright. A capture time that no tag supplies stays 0, which
 * tells `read_metadata` to try its fallbacks.
 */
#include <charconv>
#include <cmath>

#include "base/text.h"
#include "media/capture_dates.h"
#include "media/decode.h"
#include "media/exif.h"
#include "media/metadata.h"

namespace grove {
namespace {

constexpr ExifTag kMake{ExifDirectory::image, 0x010F};
constexpr ExifTag kModel{ExifDirectory::image, 0x0110};
constexpr ExifTag kDateTime{ExifDirectory::image, 0x0132};
constexpr ExifTag kExposureTime{ExifDirectory::exif, 0x829A};
constexpr ExifTag kFNumber{ExifDirectory::exif, 0x829D};
constexpr ExifTag kSensitivity{ExifDirectory::exif, 0x8827};
constexpr ExifTag kDateTimeOriginal{ExifDirectory::exif, 0x9003};
constexpr ExifTag kDateTimeDigitized{ExifDirectory::exif, 0x9004};
constexpr ExifTag kFocalLength{ExifDirectory::exif, 0x920A};
constexpr ExifTag kPixelWidth{ExifDirectory::exif, 0xA002};
constexpr ExifTag kPixelHeight{ExifDirectory::exif, 0xA003};
constexpr ExifTag kLensModel{ExifDirectory::exif, 0xA434};

/// A receiver without a fix writes 0, 0.
constexpr double kNullIslandDegrees = 0.000001;

// The result is pure ASCII. Quotes and backslashes gain a backslash, and each byte outside the
// printable range becomes an escape: a UTF-8 "é" turns into \xc3\xa9.
std::string printable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (byte == '"' || byte == '\\') text += '\\';
    if (byte >= ' ' && byte <= '~') {
      text += byte;
    } else {
      // Where `char` is signed, bytes from 0x80 up are negative; without the cast they would be
      // formatted with a minus sign.
      text += fmt::format("\\x{:02x}", static_cast<std::uint8_t>(byte));
    }
  }
  return text;
}

std::optional<std::string> text_of(const Exif& exif, ExifTag tag) {
  std::vector<std::string> strings = exif.strings(tag);
  if (strings.empty()) return std::nullopt;
  for (std::string& string : strings) string = printable(string);
  // Several strings are joined with the quotes between them but none around the whole: A and B
  // give A", "B.
  return std::string(trim(join(strings, "\", \"")));
}

/// The shortest form that reads back as the same number, without an exponent.
std::string decimal(double value) {
  char digits[64];
  return {digits, std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed).ptr};
}

// Values with a zero denominator are left out. If none remains the answer is empty, so that
// `read_camera` does not write a bare "f/" or " mm".
std::optional<std::string> decimals_of(const Exif& exif, ExifTag tag) {
  std::vector<std::string> values;
  for (const Rational& number : exif.numbers(tag))
    if (number.denominator != 0) values.push_back(decimal(number.value()));
  if (values.empty()) return std::nullopt;
  return join(values, ", ");
}

// Goes by the first value only. Times below one second become a fraction with numerator 1: 10/1250
// gives "1/125", to which `read_camera` adds the unit.
std::optional<std::string> exposure_of(const Exif& exif) {
  const std::vector<Rational> numbers = exif.numbers(kExposureTime);
  if (numbers.empty() || numbers.front().denominator == 0) return std::nullopt;
  const auto [numerator, denominator] = numbers.front();
  if (numerator == 0) return "0/" + decimal(denominator);
  if (numerator > 0 && numerator < denominator) return "1/" + decimal(denominator / numerator);
  return decimal(numerator / denominator);
}

void read_camera(const Exif& exif, MediaMetadata& metadata) {
  metadata.camera_make = text_of(exif, kMake);
  metadata.camera_model = text_of(exif, kModel);
  metadata.lens_model = text_of(exif, kLensModel);
  metadata.iso = exif.integer(kSensitivity);
  if (const auto number = decimals_of(exif, kFNumber)) metadata.aperture = "f/" + *number;
  if (const auto time = exposure_of(exif)) metadata.shutter_speed = *time + " s";
  if (const auto length = decimals_of(exif, kFocalLength)) metadata.focal_length = *length + " mm";
}

void read_capture_time(const Exif& exif, MediaMetadata& metadata) {
  // The order is the preference: the first tag that parses to a possible time wins, so a bad
  // original date does not hide a good digitized one.
  for (const ExifTag tag : {kDateTimeOriginal, kDateTimeDigitized, kDateTime}) {
    const auto time = parse_exif_datetime(text_of(exif, tag).value_or(""));
    if (time && is_possible_capture_time(*time)) {
      metadata.taken_at = *time;
      metadata.date_source = "exif";
      return;
    }
  }
}

void read_position(const Exif& exif, MediaMetadata& metadata) {
  const auto lat = read_exif_gps_coordinate(exif, kGpsLatitude, kGpsLatitudeRef);
  const auto lon = read_exif_gps_coordinate(exif, kGpsLongitude, kGpsLongitudeRef);
  // Both coordinates must be near zero to be dropped; a place on the equator or on the prime
  // meridian alone is kept. Returning before either is set keeps them a pair.
  if (!lat || !lon || (std::abs(*lat) < kNullIslandDegrees && std::abs(*lon) < kNullIslandDegrees)) return;
  metadata.lat = lat;
  metadata.lon = lon;
}

// The record's sides are signed, so a larger value becomes 0, which there means unknown, instead
// of turning negative.
std::int32_t side_or_zero(std::uint32_t side) {
  return side <= INT32_MAX ? static_cast<std::int32_t>(side) : 0;
}

/// The picture's own size wins: an editor that crops a photo may leave the camera's size in the tags.
void read_size(const Path& path, const Exif& exif, MediaMetadata& metadata) {
  PixelSize size{exif.integer(kPixelWidth).value_or(0), exif.integer(kPixelHeight).value_or(0)};
  if (const auto own = ignoring_failure([&] { return read_image_size(path, metadata.orientation); })) {
    size = *own;
  } else if (side_or_zero(size.width) > 0 && side_or_zero(size.height) > 0) {
    // The tags give the size as stored, so it has to be turned here: 4000 × 3000 with orientation
    // 6 becomes 3000 × 4000. `read_image_size` is given the orientation itself.
    size = oriented_size(size, metadata.orientation);
  }
  metadata.width = side_or_zero(size.width);
  metadata.height = side_or_zero(size.height);
}

}  // namespace

MediaMetadata read_photo_metadata(const Path& path) {
  const Exif exif = Exif::read(path);
  // Set first, because `read_size` takes the orientation from the record.
  MediaMetadata metadata{.orientation = exif_orientation(exif)};
  read_camera(exif, metadata);
  read_capture_time(exif, metadata);
  read_position(exif, metadata);
  read_size(path, exif, metadata);
  return metadata;
}

}  // namespace grove
