#pragma once

#include "video/http.h"

namespace grove {

/// Answers with the file as it is, or with the byte range that the request names. Fails when the file cannot be read or
/// the client goes away.
void stream_file(const Socket& client, const RequestHead& request, const Path& path);

}  // namespace grove
