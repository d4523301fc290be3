#include "base/time.h"

#include "support/testing.h"

namespace grove {
namespace {

Epoch at(const CivilTime& time) {
  return to_epoch(time).value();
}

TEST(WallClock, IsThisMachinesClockAtAnInstantAndBack) {
  const ScopedTimeZone berlin("Europe/Berlin");
  struct Case {
    CivilTime utc;
    CivilTime wall_clock;
  };
  const Case cases[] = {
      {{2019, 5, 3, 8, 11, 12}, {2019, 5, 3, 10, 11, 12}},
      {{2019, 12, 31, 22, 30, 0}, {2019, 12, 31, 23, 30, 0}},
      {{2019, 12, 31, 23, 30, 0}, {2020, 1, 1, 0, 30, 0}},
      // A scan of an old print; Germany kept no summer time in 1955.
      {{1955, 6, 15, 11, 0, 0}, {1955, 6, 15, 12, 0, 0}},
  };
  for (const auto& [utc, wall_clock] : cases) {
    EXPECT_EQ(wall_clock_at(at(utc)), at(wall_clock)) << utc.year << "-" << utc.month;
    EXPECT_EQ(instant_of_wall_clock(at(wall_clock)), at(utc)) << utc.year << "-" << utc.month;
  }

  // 02:30 comes twice on the last Sunday of October 2024, and not at all on the last Sunday of March.
  EXPECT_EQ(instant_of_wall_clock(at({2024, 10, 27, 2, 30, 0})), at({2024, 10, 27, 0, 30, 0}));
  EXPECT_EQ(instant_of_wall_clock(at({2024, 3, 31, 2, 30, 0})), at({2024, 3, 31, 1, 30, 0}));
  EXPECT_FALSE(instant_of_wall_clock(std::numeric_limits<Epoch>::max()));
}

}  // namespace
}  // namespace grove
