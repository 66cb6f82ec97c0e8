// The text of the hidden diagnostic window frmSecret (Ctrl+Alt+T): version, screen, operating
// system, and the sizes of the instance table, the diagram and the label database.
#pragma once

#include <string>

#include "platform/systemtext.h"

namespace quorvel {

class frmHaupt;

// What the window system tells about the screen and the operating system.
struct ScreenFacts {
  int widthPx = 0;
  int heightPx = 0;
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;
  SystemVersion system;
};

// The 15 lines, each followed by CR LF, as the window shows them when it loads.
std::string DiagnosticText(const frmHaupt& program, const ScreenFacts& screen);

}  // namespace quorvel
