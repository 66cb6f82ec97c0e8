// The graphic-settings dialog frmAdvanced without its widgets: the sliders in pixels, the
// working copy in twips, Restore Defaults, Apply, and the two previews as display lists.
#pragma once

#include <cstdint>

#include "diagram/diagramtables.h"
#include "diagram/displaylist.h"

namespace quorvel {

struct SliderState {
  int min = 0;
  int max = 0;
  int value = 0;
};

class AdvancedSettings {
 public:
  enum Slider { sldRadius, sldFootSize, sldDistance, sldDicke, sldGrid, kSliderCount };

  // Opens on the diagram's record with the screen's twips per pixel.
  AdvancedSettings(const GraphicSettings& record, double twipsPerPixelX);

  void SliderChanged(Slider slider, int value);
  void optLeer_Click() { HollowPointer = optLeer = true, optSolid = false; }
  void optSolid_Click() { HollowPointer = optLeer = false, optSolid = true; }
  void Command1_Click();  // Restore Defaults
  // The record takes the working copy and the dotted switch.
  void cmdApply_Click(GraphicSettings& record) const;

  // Previews on surfaces of the given inner size in twips.
  DisplayList FrischesBeispiel(std::int32_t width, std::int32_t height, std::int32_t colorBack,
                               std::int32_t color) const;
  DisplayList FrischesGitter(std::int32_t width, std::int32_t height) const;

  SliderState sliders[kSliderCount];
  bool optLeer = true;
  bool optSolid = false;
  bool chkShowOptional = true;
  int tpp = 15;

  // The working copy.
  std::int32_t PointerSize = 60;
  std::int32_t PointerDistance = 30;
  std::int32_t LineThickness = 1;  // pixels
  std::int32_t CornerRadius = 200;
  std::int32_t GridWidth = 150;
  bool HollowPointer = true;

 private:
  int Pixels(double twips) const;
};

}  // namespace quorvel
