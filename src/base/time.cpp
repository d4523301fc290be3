#include "base/time.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace grove {
namespace {

constexpr int kFirstYear = 1900;

std::optional<CivilTime> from_parts(const std::tm* parts) {
  if (!parts || parts->tm_year > std::numeric_limits<int>::max() - kFirstYear) return std::nullopt;
  return CivilTime{
      parts->tm_year + kFirstYear, parts->tm_mon + 1, parts->tm_mday, parts->tm_hour, parts->tm_min, parts->tm_sec};
}

/// Seconds east of UTC.
std::optional<Epoch> utc_offset_at(Epoch instant) {
  std::tm parts{};
  if (!localtime_r(&instant, &parts)) return std::nullopt;
  return parts.tm_gmtoff;
}

}  // namespace

Epoch now_epoch() {
  return std::time(nullptr);
}

std::optional<Epoch> to_epoch(const CivilTime& time) {
  if (time.month < 1 || time.year < std::numeric_limits<int>::min() + kFirstYear) return std::nullopt;
  std::tm parts{.tm_sec = time.second,
                .tm_min = time.minute,
                .tm_hour = time.hour,
                .tm_mday = time.day,
                .tm_mon = time.month - 1,
                .tm_year = time.year - kFirstYear};
  const Epoch epoch = timegm(&parts);
  // timegm carries what is out of range (30 February) into the next field, which shows on the way back.
  if (to_utc(epoch) != time) return std::nullopt;
  return epoch;
}

std::optional<CivilTime> to_utc(Epoch epoch) {
  std::tm parts{};
  return from_parts(gmtime_r(&epoch, &parts));
}

std::optional<CivilTime> to_local_time(Epoch epoch) {
  std::tm parts{};
  return from_parts(localtime_r(&epoch, &parts));
}

std::optional<Epoch> wall_clock_at(Epoch instant) {
  const auto offset = utc_offset_at(instant);
  if (!offset) return std::nullopt;
  return instant + *offset;
}

std::optional<Epoch> instant_of_wall_clock(Epoch wall_clock) {
  constexpr Epoch kLimit = std::numeric_limits<Epoch>::max() - kSecondsPerDay;
  if (wall_clock < -kLimit || wall_clock > kLimit) return std::nullopt;
  // The clock changes at most once within two days, so the offsets a day before and a day after are all it can have.
  const auto before = utc_offset_at(wall_clock - kSecondsPerDay);
  const auto after = utc_offset_at(wall_clock + kSecondsPerDay);
  if (!before || !after) return std::nullopt;
  // The larger offset is the earlier instant.
  for (const Epoch offset : {std::max(*before, *after), std::min(*before, *after)})
    if (wall_clock_at(wall_clock - offset) == wall_clock) return wall_clock - offset;
  // A time that the clock skips in spring: when the clock would have shown it had it not been put forward.
  return wall_clock - *before;
}

}  // namespace grove
