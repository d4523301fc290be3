/*
 * Parses a stream request's query into options over their defaults, and decides from them whether
 * the file itself or a transcode is sent.
 */
#include "video/stream_options.h"

#include <cmath>

#include "base/text.h"

namespace grove {
namespace {

double parse_start(std::string_view text) {
  const double seconds = parse_number(text).value_or(0);
  // Text that is no number, a negative and an infinite value all mean the beginning.
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}  // namespace

StreamOptions parse_stream_options(std::string_view query) {
  StreamOptions options;
  for (const std::string_view piece : split(query, "&")) {
    const auto pair = split_once(piece, '=');
    if (!pair) continue;
    const auto [key, value] = *pair;
    if (key == "mode") options.mode = value;
    if (key == "start") options.start = parse_start(value);
    if (key == "deint") options.deint = value;
    if (key == "aspect") options.aspect = value;
  }
  return options;
}

bool is_served_directly(const StreamOptions& options, bool direct_compatible) {
  // Only a transcode can change the picture, so under "auto" a playable file with aspect "4:3" is
  // still transcoded. Mode "direct" ignores these wishes.
  const bool wants_picture_unchanged = (options.deint == "off" || options.deint == "auto") && options.aspect == "auto";
  return options.mode == "direct" || (options.mode == "auto" && direct_compatible && wants_picture_unchanged);
}

}  // namespace grove
