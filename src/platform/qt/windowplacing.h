// Both programs' main windows open where and as large as they were closed (the settings value
// "<program> Window", platform/windowplacement), fitted to the screens there are now; every
// window fits the available area of its screen, frame included, at any scale.
#pragma once

#include <QSize>
#include <string>

#include "platform/platform.h"

class QWidget;

namespace quorvel {

// Call before the window is first shown; a window never placed before keeps its size where the
// screen has room for it. Once shown, the window is fitted again with its real frame.
void RestoreWindowPlacement(QWidget& window, Platform& platform, const std::string& program,
                            QSize minimum);
// Call while the window closes.
void StoreWindowPlacement(const QWidget& window, Platform& platform, const std::string& program);

// Moves and shrinks the window, its frame included, onto the screen it overlaps most; a minimum
// size larger than that screen's available area is lowered to it.
void FitWindowToScreen(QWidget& window);

}  // namespace quorvel
