/*
 * Edits a working copy of the diagram's graphic settings and builds two previews from it. The
 * constructor fills pixel sliders and twip fields from the record. SliderChanged carries slider
 * moves into the working copy, Command1_Click puts the default settings there, and cmdApply_Click
 * alone writes to a record. Both previews read the working copy, so they show changes before they
 * are applied.
 */
#include "diagram/advancedsettings.h"

#include <algorithm>
#include <cmath>

#include "diagram/routegeometry.h"

namespace quorvel {

int AdvancedSettings::Pixels(double twips) const {
  return static_cast<int>(std::nearbyint(twips / tpp));
}

AdvancedSettings::AdvancedSettings(const GraphicSettings& record, double twipsPerPixelX) {
  // Set before the first call of Pixels, which divides by it; the lower bound of 1 rules out a
  // zero divisor.
  tpp = std::max(1, static_cast<int>(std::nearbyint(twipsPerPixelX)));
  sliders[sldGrid] = {Pixels(45), Pixels(225), Pixels(record.GridWidth)};
  sliders[sldFootSize] = {Pixels(15), Pixels(150), Pixels(record.PointerSize)};
  sliders[sldDistance] = {Pixels(-75), Pixels(105), Pixels(record.PointerDistance)};
  sliders[sldDicke] = {1, 5, record.LineThickness};
  sliders[sldRadius] = {1, Pixels(375), Pixels(record.CornerRadius)};
  optLeer = record.HollowPointer;
  optSolid = !record.HollowPointer;
  chkShowOptional = record.OptionalDotted;
  // Taken from the record and not from the sliders, so an untouched value survives unrounded: at
  // 15 twips per pixel a radius of 200 shows as 13 but stays 200, not 195.
  PointerSize = record.PointerSize;
  PointerDistance = record.PointerDistance;
  LineThickness = record.LineThickness;
  CornerRadius = record.CornerRadius;
  GridWidth = record.GridWidth;
  HollowPointer = record.HollowPointer;
}

void AdvancedSettings::SliderChanged(Slider slider, int value) {
  SliderState& s = sliders[slider];
  // The bounds are sorted first because std::clamp needs low <= high, and a coarse tpp can round a
  // maximum below its minimum. At 15 twips per pixel a foot size of 99 is cut to 10, giving 150
  // twips.
  s.value = std::clamp(value, std::min(s.min, s.max), std::max(s.min, s.max));
  const std::int32_t twips = s.value * tpp;
  switch (slider) {
    case sldRadius:
      CornerRadius = twips;
      break;
    case sldFootSize:
      PointerSize = twips;
      break;
    case sldDistance:
      PointerDistance = twips;
      break;
    case sldDicke:
      LineThickness = s.value;
      break;
    case sldGrid:
      GridWidth = twips;
      break;
    case kSliderCount:
      break;
  }
}

// Changes the working copy and sliders only; the record waits for cmdApply_Click, and
// chkShowOptional keeps its state.
void AdvancedSettings::Command1_Click() {
  const GraphicSettings defaults;
  PointerSize = defaults.PointerSize;
  PointerDistance = defaults.PointerDistance;
  LineThickness = defaults.LineThickness;
  CornerRadius = defaults.CornerRadius;
  HollowPointer = defaults.HollowPointer;
  GridWidth = defaults.GridWidth;
  sliders[sldFootSize].value = Pixels(PointerSize);
  sliders[sldDistance].value = Pixels(PointerDistance);
  sliders[sldDicke].value = LineThickness;
  sliders[sldRadius].value = Pixels(CornerRadius);
  sliders[sldGrid].value = Pixels(GridWidth);
  optLeer = true;
  optSolid = false;
}

void AdvancedSettings::cmdApply_Click(GraphicSettings& record) const {
  record.PointerSize = static_cast<std::int16_t>(PointerSize);
  record.PointerDistance = static_cast<std::int16_t>(PointerDistance);
  record.LineThickness = static_cast<std::int16_t>(LineThickness);
  record.HollowPointer = HollowPointer;
  record.GridWidth = static_cast<std::int16_t>(GridWidth);
  record.CornerRadius = static_cast<std::int16_t>(CornerRadius);
  record.OptionalDotted = chkShowOptional;
}

DisplayList AdvancedSettings::FrischesBeispiel(std::int32_t w, std::int32_t h,
                                               std::int32_t colorBack, std::int32_t c) const {
  DisplayList d;
  d.background = colorBack;
  d.width = w;
  d.height = h;
  d.twipsPerPixelX = d.twipsPerPixelY = tpp;
  const double r = CornerRadius, p = PointerSize, reach = PointerSize + PointerDistance;
  auto add = [&](DrawKind kind, double x1, double y1, double x2, double y2) -> DisplayItem& {
    DisplayItem& item = d.items.emplace_back();
    item.kind = kind;
    item.width = static_cast<std::int16_t>(LineThickness);
    item.color = c;
    item.x1 = RoundTwips(x1);
    item.y1 = RoundTwips(y1);
    item.x2 = RoundTwips(x2);
    item.y2 = RoundTwips(y2);
    return item;
  };
  add(DrawKind::Line, 0.25 * w, 0.3 * h, 0.7 * w - r + tpp, 0.3 * h);
  // The arc's centre lies r left of the vertical line and r below the horizontal one, so it
  // touches both; each line runs one pixel into it to close the joint.
  add(DrawKind::Arc, 0.7 * w - r, 0.3 * h + r, r, 0).quadrant = 0;
  add(DrawKind::Line, 0.7 * w, 0.3 * h + r - tpp, 0.7 * w, 0.75 * h - reach);
  // With size 60 and distance 30 the centre is 90 twips above the lower box, leaving 30 between
  // circle and box.
  const double cx = 0.7 * w, cy = 0.75 * h - reach;
  add(DrawKind::Ellipse, cx - p, cy - p, cx + p, cy + p).fill = HollowPointer ? colorBack : c;
  add(DrawKind::Rect, 0.1 * w, 0.1 * h, 0.25 * w, 0.5 * h).fill = colorBack;
  add(DrawKind::Rect, 0.5 * w, 0.75 * h, 0.9 * w, 0.9 * h).fill = colorBack;
  return d;
}

DisplayList AdvancedSettings::FrischesGitter(std::int32_t w, std::int32_t h) const {
  DisplayList d;
  d.background = 0xFFFFFF;
  d.width = w;
  d.height = h;
  d.twipsPerPixelX = d.twipsPerPixelY = tpp;
  // A step of zero would never advance the loops below.
  if (GridWidth <= 0) return d;
  for (std::int32_t y = 0; y < h; y += GridWidth)
    for (std::int32_t x = 0; x < w; x += GridWidth) {
      DisplayItem& dot = d.items.emplace_back();
      dot.kind = DrawKind::Dot;
      dot.color = 0;
      dot.x1 = x;
      dot.y1 = y;
    }
  return d;
}

}  // namespace quorvel
