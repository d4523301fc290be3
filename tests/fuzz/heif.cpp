#include "media/codecs/image_reader.h"
#include "target.h"

namespace grove {

// What a HEIF file's header costs to decode is worked out from sizes in its boxes and coded data, all untrusted.
void fuzz(std::string_view input) {
  const MemoryFile file(input);
  const Descriptor descriptor = Descriptor::open_regular_file(file.path());
  try {
    const ImageHeader header = read_heif(descriptor)->header();
    require(header.working_bytes >= header.pixel_count(), "the codec's memory counts at least the picture");
  } catch (const Failure&) {
  }
}

}  // namespace grove
