#pragma once

#include <optional>
#include <string_view>

#include "base/time.h"
#include "platform/paths.h"

namespace grove {

/// "2019:05:03 10:11:12" from 1970 to 2100, read as UTC. The date may have dashes and the seconds may be missing.
std::optional<Epoch> parse_exif_datetime(std::string_view text);

/// "2021-07-04T10:11:12.5+02:00", with "Z" or an offset.
std::optional<Epoch> parse_rfc3339(std::string_view text);

/// Noon UTC of a day from 1985 to 2040 that the name holds as "2019-05-03" (also with "_" or "."), else as "20190503".
std::optional<Epoch> date_from_filename(const Path& path);

}  // namespace grove
