#include "slideshow/slide_file.h"

#include "volumes/root_guard.h"

namespace grove {

Descriptor open_slide_file(const Path& path, const std::optional<SlideSource>& source) {
  if (!source) return Descriptor::open_regular_file(path);
  const auto reached = reach_root_file(source->root_folder, source->rel_path);
  if (!reached) throw SystemFailure(ENOENT);
  auto file = open_catalogued_file(*reached, source->identity);
  if (!file) throw replaced_file_error();
  return std::move(*file);
}

}  // namespace grove
