#pragma once

#include "platform/paths.h"

namespace grove {

/// Makes a preview the way that libvips recommends, with its cache off.
void save_vips_thumbnail(const Path& photo, const Path& target, int max_edge);

}  // namespace grove
