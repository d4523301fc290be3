/*
 * Shrinks a photo with libvips and saves it as a JPEG of quality 84 without its metadata; a step
 * that fails ends the call with libvips's own error text.
 */
#include "vips_yardstick.h"

#include <vips/vips.h>

#include "base/failure.h"
#include "platform/glib.h"

namespace grove {

void save_vips_thumbnail(const Path& photo, const Path& target, int max_edge) {
  if (VIPS_INIT("bench") != 0) fail("{}", vips_error_buffer());
  vips_cache_set_max(0);
  VipsImage* image = nullptr;
  if (vips_thumbnail(photo.c_str(), &image, max_edge, nullptr) != 0) fail("{}", vips_error_buffer());
  const GObjectPtr<VipsImage> thumbnail(image);
  if (vips_jpegsave(image, target.c_str(), "Q", 84, "strip", TRUE, nullptr) != 0) fail("{}", vips_error_buffer());
}

}  // namespace grove
