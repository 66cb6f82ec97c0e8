/*
 * Checks that the settings dialog converts between slider pixels and the twips of the record, here
 * at 15 twips per pixel. The dialog edits a working copy: sliders, option buttons and the restored
 * defaults change only that copy, and the previews are drawn from it. A record receives the values
 * when it is passed to cmdApply_Click.
 */
#include "diagram/advancedsettings.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(AdvancedSettings, SlidersWorkInPixelsAndTheRecordInTwips) {
  const GraphicSettings record;
  AdvancedSettings dialog(record, 15);
  const struct {
    AdvancedSettings::Slider slider;
    int min, max, value;
  } ranges[] = {
      {AdvancedSettings::sldGrid, 3, 15, 10},    {AdvancedSettings::sldFootSize, 1, 10, 4},
      {AdvancedSettings::sldDistance, -5, 7, 2}, {AdvancedSettings::sldDicke, 1, 5, 1},
      {AdvancedSettings::sldRadius, 1, 25, 13},
  };
  // The default corner radius of 200 twips is 13.3 pixels, so its slider shows 13.
  for (const auto& r : ranges) {
    EXPECT_EQ(dialog.sliders[r.slider].min, r.min) << r.slider;
    EXPECT_EQ(dialog.sliders[r.slider].max, r.max) << r.slider;
    EXPECT_EQ(dialog.sliders[r.slider].value, r.value) << r.slider;
  }

  dialog.SliderChanged(AdvancedSettings::sldFootSize, 4);
  dialog.SliderChanged(AdvancedSettings::sldDistance, -3);
  dialog.SliderChanged(AdvancedSettings::sldDicke, 3);
  dialog.optSolid_Click();
  dialog.chkShowOptional = false;
  GraphicSettings applied = record;
  dialog.cmdApply_Click(applied);
  // 4 pixels times 15 gives 60 twips, and -3 gives -45, so the sign survives. The line thickness
  // is not scaled: 3 stays 3.
  EXPECT_EQ(applied.PointerSize, 60);
  EXPECT_EQ(applied.PointerDistance, -45);
  EXPECT_EQ(applied.LineThickness, 3);
  EXPECT_FALSE(applied.HollowPointer);
  EXPECT_FALSE(applied.OptionalDotted);
}

TEST(AdvancedSettings, RestoreDefaultsReachesTheRecordOnlyThroughApply) {
  GraphicSettings record;
  record.PointerSize = 150;
  record.CornerRadius = 30;
  record.HollowPointer = false;
  record.OptionalDotted = false;
  const GraphicSettings before = record;
  AdvancedSettings dialog(record, 15);
  dialog.Command1_Click();
  EXPECT_EQ(dialog.sliders[AdvancedSettings::sldFootSize].value, 4);
  EXPECT_EQ(dialog.sliders[AdvancedSettings::sldRadius].value, 13);
  EXPECT_TRUE(dialog.optLeer);
  EXPECT_FALSE(dialog.chkShowOptional);  // keeps its state
  EXPECT_EQ(record, before);             // cancelled: nothing changed

  dialog.cmdApply_Click(record);
  EXPECT_EQ(record.PointerSize, 60);
  // The restored radius is exactly 200, not the 195 that slider position 13 would give when
  // multiplied back.
  EXPECT_EQ(record.CornerRadius, 200);
  EXPECT_TRUE(record.HollowPointer);
  EXPECT_FALSE(record.OptionalDotted);
}

TEST(AdvancedSettings, PreviewsFollowTheWorkingCopy) {
  AdvancedSettings dialog(GraphicSettings{}, 15);
  // 3000 x 1500 twips: the line bends at 0.7 W with the corner radius, the pointer hangs
  // pointer size + distance above the target box.
  const DisplayList link = dialog.FrischesBeispiel(3000, 1500, 0xFFFFFF, 0);
  ASSERT_EQ(link.items.size(), 6u);
  // 0.7 of 3000 is 2100; the line stops one radius before the bend, plus one pixel of 15 twips.
  EXPECT_EQ(link.items[0].x2, 2100 - 200 + 15);
  EXPECT_EQ(link.items[1].kind, DrawKind::Arc);
  EXPECT_EQ(link.items[1].x1, 1900);
  EXPECT_EQ(link.items[1].y1, 650);
  EXPECT_EQ(link.items[3].kind, DrawKind::Ellipse);
  // The pointer starts 90 twips (size 60 plus distance 30) above the box at 1125 and is 60 high,
  // so it ends at 1095.
  EXPECT_EQ(link.items[3].y2, 1125 - 90 + 60);
  EXPECT_EQ(link.items[3].fill, 0xFFFFFF);  // hollow
  dialog.optSolid_Click();
  EXPECT_EQ(dialog.FrischesBeispiel(3000, 1500, 0xFFFFFF, 0).items[3].fill, 0);

  dialog.SliderChanged(AdvancedSettings::sldGrid, 10);  // 150 twips
  // A spacing of 150 twips gives 600 / 150 = 4 columns and 300 / 150 = 2 rows.
  EXPECT_EQ(dialog.FrischesGitter(600, 300).items.size(), 4u * 2u);
}

}  // namespace
}  // namespace quorvel
