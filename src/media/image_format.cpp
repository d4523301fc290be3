/*
 * Recognises an image format by comparing the start of a file with a table of signatures; the
 * first entry that matches decides.
 */
#include "media/image_format.h"

namespace grove {
namespace {

using namespace std::string_view_literals;

struct Signature {
  std::size_t offset;
  std::string_view bytes;
  ImageFormat format;
};

// Entries with a zero byte need `sv`: as a plain literal, "MM\0*" would end at the zero and match
// on "MM" alone.
constexpr Signature kSignatures[] = {
    {0, "\xFF\xD8\xFF", ImageFormat::jpeg}, {0, "\x89PNG\r\n\x1A\n", ImageFormat::png},
    {0, "GIF8", ImageFormat::gif},          {0, "BM", ImageFormat::bmp},
    {0, "II*\0"sv, ImageFormat::tiff},      {0, "MM\0*"sv, ImageFormat::tiff},
    {0, "II+\0"sv, ImageFormat::tiff},      {0, "MM\0+"sv, ImageFormat::tiff},
    {8, "WEBP", ImageFormat::webp},         {4, "ftyp", ImageFormat::heif},
};

// The furthest signature ends at 8 + 4 = 12, so `substr(offset)` never starts beyond the head.
constexpr std::uint64_t kSniffedBytes = 12;

}  // namespace

std::optional<ImageFormat> sniff_image_format(const FileRange& file) {
  if (file.size() < kSniffedBytes) return std::nullopt;
  const std::string head = file.bytes(0, kSniffedBytes);
  for (const auto& [offset, bytes, format] : kSignatures)
    if (std::string_view(head).substr(offset).starts_with(bytes)) return format;
  return std::nullopt;
}

}  // namespace grove
