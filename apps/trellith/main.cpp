// Trellith: builds the application and hands over to the main window.
#include <QApplication>
#include <QStringList>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/heaptuning.h"
#include "platform/qt/qtplatform.h"
#include "platform/startoptions.h"
#include "shell/commandline.h"
#include "shell/ui/mainwindow.h"

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  const std::vector<std::string> args = quorvel::ProgramArguments(all);
  std::string error;
  switch (quorvel::ReadStartOptions(args, error)) {
    case quorvel::StartAction::Version:
      std::cout << quorvel::TrellithVersionText() << "\n";
      return 0;
    case quorvel::StartAction::Help:
      std::cout << quorvel::TrellithUsage();
      return 0;
    case quorvel::StartAction::WrongUsage:
      std::cerr << "trellith: " << error << "\n\n" << quorvel::TrellithUsage();
      return 2;
    case quorvel::StartAction::Window:
      break;
  }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // Without a display Qt would stop with a toolkit message; say what is needed instead.
  if (!quorvel::DisplayAvailable(all, [](const char* name) { return std::getenv(name); })) {
    std::cerr << quorvel::NoDisplayText("Trellith", std::string(argv[0]) + " FILE");
    return 1;
  }
#endif
  quorvel::TuneHeapForLargeTables();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Trellith");
  QApplication::setOrganizationName("Quorvel");

  // The command line is one file path; Qt's own options are left out.
  QStringList words;
  for (const std::string& word : args) words << QString::fromLocal8Bit(word.c_str());

  quorvel::QtPlatform platform;
  quorvel::MainWindow window(platform);
  window.Start(words.join(' '));
  return app.exec();
}
