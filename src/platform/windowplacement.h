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

// What the window system draws around a window's inside (title bar, borders), in pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The placement (of the window's inside) moved and shrunk so that the window, its frame
// included, lies wholly on the screen it overlaps most (the first screen when it overlaps none,
// as after a monitor was removed), and grown to the minimum size where that screen has room
// for it: a screen too small for the minimum gets a window as large as the screen.
WindowPlacement FitToScreens(WindowPlacement placement, const std::vector<ScreenArea>& screens,
                             int minimumWidth, int minimumHeight, const FrameMargins& frame = {});

std::optional<WindowPlacement> ReadWindowPlacement(Platform& platform, const std::string& program);
void WriteWindowPlacement(Platform& platform, const std::string& program,
                          const WindowPlacement& placement);

}  // namespace quorvel
