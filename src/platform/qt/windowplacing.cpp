#include "platform/qt/windowplacing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/windowplacement.h"

namespace quorvel {

void RestoreWindowPlacement(QWidget& window, Platform& platform, const std::string& program,
                            QSize minimum) {
  const std::optional<WindowPlacement> stored = ReadWindowPlacement(platform, program);
  if (!stored) return;
  std::vector<ScreenArea> screens;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    const QRect r = primary->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen == QGuiApplication::primaryScreen()) continue;
    const QRect r = screen->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  const WindowPlacement p = FitToScreens(*stored, screens, minimum.width(), minimum.height());
  window.setGeometry(p.left, p.top, p.width, p.height);
  if (p.maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void StoreWindowPlacement(const QWidget& window, Platform& platform, const std::string& program) {
  const bool maximized = window.isMaximized();
  // A maximized window keeps the place it returns to.
  const QRect r = maximized ? window.normalGeometry() : window.geometry();
  WriteWindowPlacement(platform, program, {r.x(), r.y(), r.width(), r.height(), maximized});
}

}  // namespace quorvel
