// Trellith: builds the application and hands over to the main window.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "platform/heaptuning.h"
#include "platform/qt/qtplatform.h"
#include "shell/ui/mainwindow.h"

namespace {

// Without a display Qt would stop with a toolkit message; say what is needed instead.
bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs(
        "Trellith is a desktop program and needs a display, but none was found (DISPLAY is not "
        "set).\nOn a machine without a screen, run it on a virtual display, for example:\n"
        "  xvfb-run -a -s '-screen 0 1600x1000x24' make run\n",
        stderr);
    return 1;
  }
  quorvel::TuneHeapForLargeTables();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Trellith");
  QApplication::setOrganizationName("Quorvel");

  // The command line is one file path; Qt's own options are gone from argv by now.
  QStringList words;
  for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);

  quorvel::QtPlatform platform;
  quorvel::MainWindow window(platform);
  window.Start(words.join(' '));
  return app.exec();
}
