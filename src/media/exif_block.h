#pragma once

#include <optional>

#include "media/file_range.h"

namespace grove {

/// Where the EXIF data lie in a JPEG, TIFF, PNG, WebP or HEIF file, from their TIFF header on. Fails for a file whose
/// structure is damaged on the way there.
std::optional<FileRange> find_exif_block(const FileRange& file);

/// The byte order that the TIFF header at the start of `block` names. Fails where the header is not one.
ByteOrder tiff_byte_order(const FileRange& block);

}  // namespace grove
