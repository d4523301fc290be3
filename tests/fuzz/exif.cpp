/*
 * Reads arbitrary bytes as a photo's metadata and requires texts, position and size that the
 * catalog can hold. The EXIF data made for a copy are then wrapped in a bare JPEG and read again,
 * and must agree with the first reading.
 */
#include "media/exif.h"

#include <cmath>

#include "base/text.h"
#include "media/exif_copy.h"
#include "media/metadata.h"
#include "target.h"

namespace grove {
namespace {

/// A JPEG file that holds nothing but these EXIF data.
std::string jpeg_with(std::string_view exif) {
  // The segment's length counts its own two bytes and the six of "Exif" with its two zeros: 100
  // bytes of data give 108, written high byte first.
  const std::size_t length = 2 + 6 + exif.size();
  return fmt::format("\xFF\xD8\xFF\xE1{}{}Exif{}{}\xFF\xD9", static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF), std::string_view("\0\0", 2), exif);
}

void require_a_faithful_copy(const Path& original, const MediaMetadata& metadata) {
  const std::string exif = exif_for_copy(original, {3, 2});
  if (exif.empty()) return;
  const MemoryFile copy(jpeg_with(exif));
  // Whatever orientation the original had, the copy must say 1, or viewers would turn an upright
  // picture again.
  require(read_exif_orientation(copy.path()) == 1, "a copy is upright");
  const MediaMetadata copied = read_photo_metadata(copy.path());
  require(std::tie(copied.camera_make, copied.camera_model, copied.taken_at, copied.lat, copied.lon) ==
              std::tie(metadata.camera_make, metadata.camera_model, metadata.taken_at, metadata.lat, metadata.lon),
          "a copy says what its original says");
}

}  // namespace

void fuzz(std::string_view input) {
  const MemoryFile file(input);
  const MediaMetadata metadata = read_photo_metadata(file.path());
  for (const auto& text : {metadata.camera_make, metadata.camera_model, metadata.lens_model})
    require(is_valid_utf8(text.value_or("")), "texts can be catalogued");
  require(std::abs(metadata.lat.value_or(0)) <= 90 && std::abs(metadata.lon.value_or(0)) <= 180,
          "a position is on earth");
  require(metadata.width >= 0 && metadata.height >= 0, "a size is not negative");
  require_a_faithful_copy(file.path(), metadata);
}

}  // namespace grove
