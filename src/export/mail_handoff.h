#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace grove {

/// Opens a new message with this attachment, which holds `file_count` exported files. It tries the default mail
/// program's own command line, then the desktop's attach service, then an unsent message file. It may wait for seconds,
/// but never for the mail program to end.
void send_mail_with_attachment(const Path& attachment, std::uint64_t file_count);

/// The first word of a command line, or what stands between its leading quotes.
std::optional<Path> command_program_path(std::string_view command_line);

/// Escapes more than a URL must: an apostrophe or a comma would end it inside a "-compose" argument.
std::string file_url_of_path(const Path& path);

}  // namespace grove
