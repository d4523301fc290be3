#include "base/time.h"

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

}  // namespace grove
