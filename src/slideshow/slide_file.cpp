/*
 * Opens a slide without a source by its plain path, and one with a source beneath its root folder.
 */
#include "slideshow/slide_file.h"

#include "volumes/root_guard.h"

namespace grove {

Descriptor open_slide_file(const Path& path, const std::optional<SlideSource>& source) {
  if (!source) return Descriptor::open_regular_file(path);
  return open_root_file(source->root_folder, source->rel_path, source->identity);
}

}  // namespace grove
