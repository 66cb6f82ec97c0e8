// The stored window placement: its text form and how it is fitted to the screens of today.
#include "platform/windowplacement.h"

#include <gtest/gtest.h>

#include "support/fakeplatform.h"

namespace quorvel {
namespace {

TEST(WindowPlacement, StoredAsTextBesideTheOtherSettings) {
  testing::FakePlatform platform;
  EXPECT_EQ(ReadWindowPlacement(platform, "Parvane"), std::nullopt);
  const WindowPlacement placed{-8, 30, 1040, 720, true};
  WriteWindowPlacement(platform, "Trellith", placed);
  EXPECT_EQ(platform.settings["Trellith Window"], "-8,30,1040,720,Maximized");
  EXPECT_EQ(ReadWindowPlacement(platform, "Trellith"), placed);
  EXPECT_EQ(ReadWindowPlacement(platform, "Parvane"), std::nullopt);

  for (const char* damaged : {"", "1,2,3", "1,2,3,4", "1,2,3,4,Big", "1,2,0,4,Normal",
                              "1,2,-3,4,Normal", "a,2,3,4,Normal", "1,2,3,4,Normal,5"})
    EXPECT_EQ(ParseWindowPlacement(damaged), std::nullopt) << damaged;
  EXPECT_EQ(ParseWindowPlacement("10,20,800,600,Normal"), (WindowPlacement{10, 20, 800, 600}));
}

TEST(WindowPlacement, FittedToTheScreensOfToday) {
  const std::vector<ScreenArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
  const struct {
    const char* name;
    WindowPlacement stored;
    WindowPlacement fitted;
  } cases[] = {
      {"fits", {100, 100, 800, 600}, {100, 100, 800, 600}},
      {"on the second screen", {2000, 50, 900, 700}, {2000, 50, 900, 700}},
      {"hangs off the right edge", {2900, 50, 900, 700}, {2300, 50, 900, 700}},
      {"screen since removed", {5000, 3000, 800, 600}, {1120, 440, 800, 600}},
      {"larger than the screen", {0, 0, 2500, 1400}, {0, 0, 1920, 1040}},
      {"smaller than the minimum", {10, 10, 300, 200}, {10, 10, 697, 480}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitToScreens(c.stored, two, 697, 480), c.fitted) << c.name;
  // A screen smaller than the minimum keeps the minimum size.
  EXPECT_EQ(FitToScreens({0, 0, 800, 600}, {{0, 0, 640, 400}}, 697, 480),
            (WindowPlacement{0, 0, 697, 480}));
}

}  // namespace
}  // namespace quorvel
