#pragma once

#include <string>
#include <string_view>

namespace grove {

/// The query of a stream's address.
struct StreamOptions {
  /// "direct": the file itself. "auto": the same where that will do. Anything else: a transcode.
  std::string mode = "auto";
  /// The second at which a transcode begins.
  double start = 0;
  /// As `build_video_filter` takes them.
  std::string deint = "auto";
  std::string aspect = "auto";
};

/// Takes values as they are sent; of two with one key, the later.
StreamOptions parse_stream_options(std::string_view query);

/// Whether the file is sent as it is, given whether the web view could play that.
bool is_served_directly(const StreamOptions& options, bool direct_compatible);

}  // namespace grove
