// The stored window placement: its text form and how it is fitted to the screens of today.
#include "platform/windowplacement.h"

#include <gtest/gtest.h>

#include "support/fakeplatform.h"

namespace quorvel {
namespace {

TEST(WindowPlacement, StoredAsTextBesideTheOtherSettings) {
  testing::FakePlatform platform;
  EXPECT_EQ(ReadWindowPlacement(platform, "Parvane"), std::nullopt);
  // A negative left edge is a valid position and must survive the round trip. The settings key
  // starts with the program's name, so what one program stores stays unseen by the other.
  const WindowPlacement placed{-8, 30, 1040, 720, true};
  WriteWindowPlacement(platform, "Trellith", placed);
  EXPECT_EQ(platform.settings["Trellith Window"], "-8,30,1040,720,Maximized");
  EXPECT_EQ(ReadWindowPlacement(platform, "Trellith"), placed);
  EXPECT_EQ(ReadWindowPlacement(platform, "Parvane"), std::nullopt);

  // A width of 0 or -3, a missing or unknown state word, a letter in a number and a sixth field
  // each void the whole text; no part of it is used.
  for (const char* damaged : {"", "1,2,3", "1,2,3,4", "1,2,3,4,Big", "1,2,0,4,Normal",
                              "1,2,-3,4,Normal", "a,2,3,4,Normal", "1,2,3,4,Normal,5"})
    EXPECT_EQ(ParseWindowPlacement(damaged), std::nullopt) << damaged;
  EXPECT_EQ(ParseWindowPlacement("10,20,800,600,Normal"), (WindowPlacement{10, 20, 800, 600}));
}

TEST(WindowPlacement, FittedToTheScreensOfToday) {
  // The second screen spans 1920 to 3200, so a window 900 wide moves back to 3200 - 900 = 2300. A
  // position on neither screen ends in the first one's lower right corner: 1920 - 800 = 1120 and
  // 1040 - 600 = 440.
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
}

// At scale 2 a screen of 1600 x 1000 device pixels has room for 800 x 500 - the panel: windows
// larger than that, or minimum sizes larger than that, still fit, title bar and borders included.
TEST(WindowPlacement, EveryWindowFitsTheScreenWithItsFrame) {
  const std::vector<ScreenArea> scaled = {{0, 0, 800, 472}};
  // The frame leaves 800 - 2 - 2 = 796 by 472 - 28 - 2 = 442 for the content. The screen wins over
  // the minimum: a minimum height of 544 still gives 442, and the top then moves to 28.
  const FrameMargins frame{2, 28, 2, 2};
  const struct {
    const char* name;
    WindowPlacement stored;
    int minimumWidth, minimumHeight;
    WindowPlacement fitted;
  } cases[] = {
      {"label database window", {0, 0, 860, 500}, 618, 320, {2, 28, 796, 442}},
      {"converter window", {100, 100, 644, 544}, 300, 544, {100, 28, 644, 442}},
      {"main window's minimum", {0, 0, 697, 480}, 697, 480, {2, 28, 697, 442}},
      {"stored above the screen", {300, -200, 400, 300}, 100, 100, {300, 28, 400, 300}},
      {"stored left of the screen", {-900, 100, 400, 300}, 100, 100, {2, 100, 400, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitToScreens(c.stored, scaled, c.minimumWidth, c.minimumHeight, frame), c.fitted)
        << c.name;
}

}  // namespace
}  // namespace quorvel
