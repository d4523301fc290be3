#include <sys/socket.h>

#include "target.h"
#include "video/direct_stream.h"
#include "video/stream_options.h"

namespace grove {

void fuzz(std::string_view input) {
  const auto request = parse_request_head(input);
  if (!request) return;
  parse_stream_options(std::string_view(request->target).substr(request->target.find('?') + 1));

  const std::string cors = allowed_cors_origin(request->origin);
  require(cors.empty() || request->origin->find_first_of("\r\n") == std::string::npos, "an origin adds no header");

  int ends[2];
  system_call([&] { return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends); });
  const Socket server{Descriptor(ends[0])};
  const Descriptor client(ends[1]);
  static const MemoryFile video(std::string(1000, 'v'));
  ignoring_failure([&] { stream_file(server, *request, video.path()); });
}

}  // namespace grove
