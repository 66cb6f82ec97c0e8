/*
 * Pins rounding, duration formatting and tick differences to fixed values, with no state shared
 * between tests.
 */
#include "part21/timetext.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TimeText, RoundsHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(0.4), 0);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

// Hours are neither padded nor rolled into days; minutes and seconds take two digits.
TEST(TimeText, HoursMinutesSeconds) {
  EXPECT_EQ(HoursMinutesSeconds(65), "0:01:05");
  EXPECT_EQ(HoursMinutesSeconds(75 * 60), "1:15:00");
  EXPECT_EQ(HoursMinutesSeconds(3725), "1:02:05");
  EXPECT_EQ(HoursMinutesSeconds(100 * 3600), "100:00:00");
}

TEST(TimeText, ElapsedSecondsSurvivesTickWrap) {
  // The end tick is 2244, below the start, yet 2500 ticks passed.
  EXPECT_EQ(ElapsedSeconds(0xFFFFFF00u, 0xFFFFFF00u + 2500u), 2);  // wraps past zero
  EXPECT_EQ(ElapsedSeconds(1000, 3500), 2);                        // 2.5 s -> 2
}

}  // namespace
}  // namespace quorvel
