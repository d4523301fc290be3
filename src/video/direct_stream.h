#pragma once

#include "video/http.h"

namespace grove {

/// Answers with the open file as it is, or with the byte range that the request names; its `name` tells its type. Fails
/// when the file cannot be read or the client goes away.
void stream_file(const Socket& client, const RequestHead& request, const Descriptor& file, const Path& name);

}  // namespace grove
