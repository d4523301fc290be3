#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace grove {

/// Writes a message that mail programs open as a new, unsent one with the file attached. It lies beside the attachment,
/// with the extension "eml", in place of any file of that name. Refuses an attachment above 50 MiB.
Path write_eml_draft(const Path& attachment, std::string_view subject);

/// With a line break after every 76 characters, and none after a shorter last line.
std::string base64_encode(std::string_view bytes);

}  // namespace grove
