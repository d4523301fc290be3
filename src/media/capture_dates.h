#pragma once

#include <optional>
#include <string_view>

#include "base/time.h"
#include "platform/paths.h"

namespace grove {

/// "2019:05:03 10:11:12" from 1800 to 2100, as a capture time: a camera's clock shows the wall clock where it is. The
/// date may have dashes and the seconds may be missing.
std::optional<Epoch> parse_exif_datetime(std::string_view text);

/// Whether a capture time that a file states may be true: from 1800 to 2100, and not a zeroed clock
/// (1970-01-01 00:00:00, or QuickTime's 1904-01-01 00:00:00).
bool is_possible_capture_time(Epoch time);

/// "2021-07-04T10:11:12.5+02:00", with "Z" or an offset, as a capture time: with an offset, the time as it is written,
/// which is the clock of the place; in UTC, this machine's clock at that instant. None also for a zeroed clock in UTC.
std::optional<Epoch> parse_rfc3339(std::string_view text);

/// Noon of a day from 1985 to 2040 that the name holds as "2019-05-03" (also with "_" or "."), else as "20190503".
std::optional<Epoch> date_from_filename(const Path& path);

}  // namespace grove
