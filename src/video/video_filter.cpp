/*
 * Builds the filter chain from two picks, the deinterlacer first, so that scaling never blends the
 * lines of two fields.
 */
#include "video/video_filter.h"

namespace grove {
namespace {

std::string_view deinterlacing_filter(std::string_view deint) {
  if (deint == "auto") return "bwdif=mode=0:parity=-1:deint=1";
  if (deint == "on" || deint == "auto_25p") return "bwdif=mode=0:parity=-1:deint=0";
  if (deint == "bob_50p") return "bwdif=mode=1:parity=-1:deint=0";
  return {};
}

std::string_view shape_filter(std::string_view aspect) {
  // The stored frame only ever grows along one side: 720x576 gives max(720, 768) by max(540, 576),
  // so 768x576. Halving, truncating and doubling makes a side even.
  if (aspect == "4:3") return "scale='trunc(max(iw,ih*4/3)/2)*2':'trunc(max(iw*3/4,ih)/2)*2',setsar=1";
  if (aspect == "16:9") return "scale='trunc(max(iw,ih*16/9)/2)*2':'trunc(max(iw*9/16,ih)/2)*2',setsar=1";
  return "scale='trunc(iw*sar/2)*2':'trunc(ih/2)*2',setsar=1";
}

}  // namespace

std::string build_video_filter(std::string_view deint, std::string_view aspect) {
  std::string filter(deinterlacing_filter(deint));
  if (!filter.empty()) filter += ',';
  return filter.append(shape_filter(aspect));
}

}  // namespace grove
