#pragma once

#include <cstdint>
#include <optional>

namespace grove {

/// Whole seconds since 1970-01-01 00:00:00 UTC, the catalog's one measure of time.
using Epoch = std::int64_t;

inline constexpr Epoch kSecondsPerDay = 86'400;

/// A date in the Gregorian calendar with a time of day. Months and days count from 1.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const CivilTime&) const = default;
};

Epoch now_epoch();

/// Reads `time` as UTC. None when there is no such date or time of day.
std::optional<Epoch> to_epoch(const CivilTime& time);

/// None when the year would not fit.
std::optional<CivilTime> to_utc(Epoch epoch);
std::optional<CivilTime> to_local_time(Epoch epoch);

// Capture times are the wall clock where a photo was taken, written as if it were UTC: a camera's clock knows no time
// zone, and the place's calendar day is the one the user remembers.

/// This machine's wall clock at `instant`, as a capture time. None when the year would not fit.
std::optional<Epoch> wall_clock_at(Epoch instant);

/// The instant at which this machine's clock shows `wall_clock`; in the hour that repeats in autumn, the first of the
/// two. None when the year would not fit.
std::optional<Epoch> instant_of_wall_clock(Epoch wall_clock);

}  // namespace grove
