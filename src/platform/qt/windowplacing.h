// Both programs' main windows open where and as large as they were closed (the settings value
// "<program> Window", platform/windowplacement), fitted to the screens there are now.
#pragma once

#include <QSize>
#include <string>

#include "platform/platform.h"

class QWidget;

namespace quorvel {

// Call before the window is first shown; a window never placed before keeps its size.
void RestoreWindowPlacement(QWidget& window, Platform& platform, const std::string& program,
                            QSize minimum);
// Call while the window closes.
void StoreWindowPlacement(const QWidget& window, Platform& platform, const std::string& program);

}  // namespace quorvel
