#include "platform/qt/windowplacing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/windowplacement.h"

namespace quorvel {

namespace {

// The screens' available areas (without panels and docks), the primary screen first.
std::vector<ScreenArea> AvailableAreas() {
  std::vector<ScreenArea> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&](const QScreen* screen) {
    const QRect r = screen->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  };
  if (primary) add(primary);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) add(screen);
  return screens;
}

// The frame the window system drew around the window, once it is known; before the window is
// shown for the first time there is none yet.
FrameMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Puts the window at the placement fitted to the screens; without move only its size changes,
// so that a window never placed is left where the window system puts it.
void Place(QWidget& window, WindowPlacement p, QSize minimum, bool move) {
  const std::vector<ScreenArea> screens = AvailableAreas();
  const FrameMargins frame = FrameOf(window);
  p = FitToScreens(p, screens, minimum.width(), minimum.height(), frame);
  // The minimum may be larger than the screen has room for; the screen wins.
  window.setMinimumSize(window.minimumSize().boundedTo(QSize(p.width, p.height)));
  if (!move)
    window.resize(p.width, p.height);
  else if (window.geometry() != QRect(p.left, p.top, p.width, p.height))
    window.setGeometry(p.left, p.top, p.width, p.height);
}

}  // namespace

void RestoreWindowPlacement(QWidget& window, Platform& platform, const std::string& program,
                            QSize minimum) {
  const std::optional<WindowPlacement> stored = ReadWindowPlacement(platform, program);
  if (stored) {
    Place(window, *stored, minimum, true);
    if (stored->maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  } else {
    FitWindowToScreen(window);
  }
  // The frame is known once the window is on the screen.
  QTimer::singleShot(0, &window, [&window] { FitWindowToScreen(window); });
}

void StoreWindowPlacement(const QWidget& window, Platform& platform, const std::string& program) {
  const bool maximized = window.isMaximized();
  // A maximized window keeps the place it returns to.
  const QRect r = maximized ? window.normalGeometry() : window.geometry();
  WriteWindowPlacement(platform, program, {r.x(), r.y(), r.width(), r.height(), maximized});
}

void FitWindowToScreen(QWidget& window) {
  if (window.isMaximized() || window.isFullScreen()) return;
  const QRect r = window.geometry();
  Place(window, {r.x(), r.y(), r.width(), r.height()}, window.minimumSize(),
        window.isVisible() || window.testAttribute(Qt::WA_Moved));
}

}  // namespace quorvel
