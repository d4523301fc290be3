#pragma once

#include <string>

#include "media/image.h"
#include "platform/paths.h"

namespace grove {

/// The EXIF data of a photo, made over for an upright copy of `size` pixels: the values of its primary image, read by
/// the rules by which its metadata are read, with the orientation 1 and the copy's pixel dimensions, in the photo's
/// byte order. Left out are the thumbnail, which shows the whole original; the maker's note, whose offsets would point
/// elsewhere; and the tags that describe how the original stores its pixels. Answers a TIFF header and what follows,
/// or nothing when the photo has no readable EXIF data or they would not fit into a JPEG segment. Any thread.
std::string exif_for_copy(const Path& photo, PixelSize size);

}  // namespace grove
