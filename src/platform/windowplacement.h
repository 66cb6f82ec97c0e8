// Where a program's main window was and how large it was, kept between runs in the settings
// store as one text value per program ("Trellith Window", "Parvane Window") beside the described
// settings: "left,top,width,height,Normal" or "...,Maximized", in pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool operator==(const WindowPlacement&) const = default;
};

// A screen's usable area in pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

std::string FormatWindowPlacement(const WindowPlacement& placement);
// Nothing for a text that is not a placement (empty, damaged, sizes of 0 or less).
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text);

// The placement moved and shrunk so that the window lies wholly on the screen it overlaps most
// (the first screen when it overlaps none, as after a monitor was removed), and grown to the
// minimum size.
WindowPlacement FitToScreens(WindowPlacement placement, const std::vector<ScreenArea>& screens,
                             int minimumWidth, int minimumHeight);

std::optional<WindowPlacement> ReadWindowPlacement(Platform& platform, const std::string& program);
void WriteWindowPlacement(Platform& platform, const std::string& program,
                          const WindowPlacement& placement);

}  // namespace quorvel
