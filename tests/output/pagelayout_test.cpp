// The printed page and the preview window as numbers.
#include "output/pagelayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

TEST(PageLayout, RulesAndTextsSitAtTheirMargins) {
  // An A4 page's printable area in twips.
  const PageLayout page = PrintPageLayout(11000, 16000);
  EXPECT_EQ(page.HeaderX, 100);
  EXPECT_EQ(page.HeaderY, 0);
  EXPECT_EQ(page.HeaderRule, (TwipsLine{100, 350, 10900, 350}));
  EXPECT_EQ(page.FooterRule, (TwipsLine{100, 15600, 10900, 15600}));
  EXPECT_EQ(page.FooterX, 100);
  EXPECT_EQ(page.FooterY, 15650);
  EXPECT_EQ(PageHeaderText("bracket.stp"), "Trellith from bracket.stp");
  EXPECT_EQ(PageFooterText("Friday, 6 March 2026", "14:05:09 CET"),
            "Printed Friday, 6 March 2026, 14:05:09 CET");
}

TEST(PageLayout, ViewportPictureCentredOrFitted) {
  const struct {
    const char* name;
    double srcW, srcH;
    bool fit;
    TwipsRect expected;
  } cases[] = {
      // At its own size, centred on the page (header and footer stay free when it is small).
      {"small centred", 6000, 3000, false, {2500, 6500, 6000, 3000}},
      {"larger than the page centred", 14000, 2000, false, {-1500, 7000, 14000, 2000}},
      // A wide picture fills the page's width and is centred vertically.
      {"wide fitted", 6000, 3000, true, {0, 5250, 11000, 5500}},
      // A tall picture fills the page's height and is centred horizontally.
      {"tall fitted", 4000, 32000, true, {4500, 0, 2000, 16000}},
      // Exactly the page's proportions: the height decides.
      {"page proportions", 5500, 8000, true, {0, 0, 11000, 16000}},
  };
  for (const auto& c : cases) {
    const TwipsRect r = ViewportImageDestination(11000, 16000, c.srcW, c.srcH, c.fit);
    EXPECT_NEAR(r.Left, c.expected.Left, 1e-6) << c.name;
    EXPECT_NEAR(r.Top, c.expected.Top, 1e-6) << c.name;
    EXPECT_NEAR(r.Width, c.expected.Width, 1e-6) << c.name;
    EXPECT_NEAR(r.Height, c.expected.Height, 1e-6) << c.name;
  }
}

TEST(PreviewWindow, PictureFollowsTheOrientation) {
  const PreviewSize keep{1234, 567};
  const PreviewSize portrait = PreviewPictureSize(1, 12000, keep);
  EXPECT_DOUBLE_EQ(portrait.Height, 9000);
  EXPECT_DOUBLE_EQ(portrait.Width, 9000 / std::sqrt(2.0));
  const PreviewSize landscape = PreviewPictureSize(2, 12000, keep);
  EXPECT_DOUBLE_EQ(landscape.Width, 9000);
  EXPECT_DOUBLE_EQ(landscape.Height, 9000 / std::sqrt(2.0));
  EXPECT_EQ(PreviewPictureSize(0, 12000, keep), keep);
  EXPECT_EQ(PreviewPictureSize(3, 12000, keep), keep);
}

TEST(PreviewWindow, ControlsFollowThePicture) {
  PreviewDesign d;
  d.PicMainLeft = 120;
  d.PicMainTop = 600;
  d.Label1Left = 1455;
  d.CmdCancelWidth = 1215;
  d.Image1Width = 870;
  const PreviewLayout wide = ControlsSize(d, {8000, 5657}, "Office");
  EXPECT_EQ(wide.PicMain, (TwipsRect{120, 600, 8000, 5657}));
  EXPECT_EQ(wide.WindowWidth, 2 * 120 + 8000 + 100);
  EXPECT_EQ(wide.WindowHeight, 600 + 5657 + 500);
  EXPECT_EQ(wide.CmdCancelLeft, 120 + 8000 - 1215);
  EXPECT_EQ(wide.Image1Left, 6905 - 870 - 120);
  EXPECT_EQ(wide.Label1Width, 5915 - 1455 + 15);
  EXPECT_EQ(wide.Label1Caption, " Print Preview");
  EXPECT_EQ(wide.Caption, "Print Preview [Office]");
  // A narrow picture leaves room only for the short caption; 2170 itself is narrow.
  EXPECT_EQ(ControlsSize(d, {4000, 5657}, "").Label1Caption, " Preview");
  const double edge = 2170 - 15 + 1455 + 120 + 870 + 1215 - 120;
  EXPECT_EQ(ControlsSize(d, {edge, 100}, "").Label1Width, 2170);
  EXPECT_EQ(ControlsSize(d, {edge, 100}, "").Label1Caption, " Preview");
  EXPECT_EQ(ControlsSize(d, {edge + 1, 100}, "").Label1Caption, " Print Preview");
}

}  // namespace
}  // namespace quorvel
