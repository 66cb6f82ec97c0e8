#include "platform/timeslice.h"

#include <gtest/gtest.h>

#include "support/fakeplatform.h"

namespace quorvel {
namespace {

// Calls come much faster than the clock ticks: the clock is read far less often than once a
// call, and still every slice ends with a yield within a millisecond of its time.
TEST(TimeSlice, ReadsTheClockSeldomButYieldsOncePerSlice) {
  struct Clock : testing::FakePlatform {
    int readings = 0;
    std::uint32_t TickCount() override { return ++readings, now; }
  } clock;
  TimeSlice slice(clock, 30);
  int yields = 0;
  std::uint32_t lastYield = 0;
  const int calls = 100000;
  for (int call = 0; call < calls; ++call) {
    if (call % 100 == 99) ++clock.now;  // 100 calls a millisecond
    if (!slice.Due()) continue;
    if (yields++ > 0) {
      EXPECT_LE(clock.now - lastYield, 31u) << call;
    }
    lastYield = clock.now;
  }
  EXPECT_GE(yields, 1000 / 31);
  EXPECT_LT(clock.readings, calls / 10);
}

}  // namespace
}  // namespace quorvel
