/*
 * Splits a range into boxes by reading the header at its front, cutting that box off and going on
 * with the rest.
 */
#include "media/boxes.h"

namespace grove {
namespace {

constexpr std::size_t kMaxBoxes = 65'536;
constexpr std::uint64_t kShortHeader = 8;
constexpr std::uint64_t kLongHeader = 16;

// Two values of the size field are no sizes.
constexpr std::uint64_t kReachesTheEnd = 0;
constexpr std::uint64_t kHasLongSize = 1;

}  // namespace

std::vector<Box> read_boxes(const FileRange& range) {
  std::vector<Box> boxes;
  for (FileRange rest = range; rest.size() >= kShortHeader && boxes.size() < kMaxBoxes;) {
    std::uint64_t size = rest.number(0, 4);
    std::uint64_t header = kShortHeader;
    if (size == kReachesTheEnd) {
      // The box takes all that is left, so it is the last one.
      size = rest.size();
    } else if (size == kHasLongSize && rest.size() >= kLongHeader) {
      size = rest.number(kShortHeader, 8);
      header = kLongHeader;
    }
    // The size includes the header. A smaller one, such as 4, would make `size - header` wrap
    // around.
    if (size < header || size > rest.size()) break;
    boxes.push_back({rest.bytes(4, 4), rest.part(header, size - header)});
    rest = rest.from(size);
  }
  return boxes;
}

}  // namespace grove
