// Trellith: builds the application and hands over to the main window.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "output/ui/diagramrender.h"
#include "platform/headlessplatform.h"
#include "platform/heaptuning.h"
#include "platform/interruptcleanup.h"
#include "platform/qt/guardedapplication.h"
#include "platform/qt/qtplatform.h"
#include "platform/startoptions.h"
#include "shell/commandline.h"
#include "shell/exportcommand.h"
#include "shell/savetrl.h"
#include "shell/statscommand.h"
#include "shell/ui/mainwindow.h"

namespace {

// Without a window: messages on standard error, the user's stored settings through Qt's store,
// text measured with the screen fonts of the offscreen platform.
class BatchPlatform : public quorvel::HeadlessPlatform {
 public:
  bool SettingsKeyExists() override { return qt.SettingsKeyExists(); }
  std::optional<std::string> ReadSetting(const std::string& name) override {
    return qt.ReadSetting(name);
  }
  quorvel::TextExtentPx TextExtent(const std::string& text,
                                   const quorvel::FontSpec& font) override {
    return qt.TextExtent(text, font);
  }
  quorvel::QtPlatform qt;
};

// The commands without a window run on Qt's offscreen platform, whatever display there is.
template <typename Command>
int WithoutWindow(int argc, char** argv, Command command) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName("Trellith");
  QGuiApplication::setOrganizationName("Quorvel");
  BatchPlatform platform;
  return command(platform);
}

}  // namespace

int main(int argc, char** argv) {
  // A save or line-feed copy stopped by Ctrl+C, SIGTERM or SIGHUP leaves no unfinished file.
  quorvel::InstallInterruptCleanup();
  const std::vector<std::string> all(argv + 1, argv + argc);
  const std::vector<std::string> args = quorvel::ProgramArguments(all);
  std::string error;
  std::vector<std::string> files;
  switch (quorvel::ReadStartOptions(args, error, &files)) {
    case quorvel::StartAction::SaveTrl:
      return WithoutWindow(argc, argv, [&](BatchPlatform& platform) {
        return quorvel::SaveTrlCommand(platform, files[0], files[1]);
      });
    case quorvel::StartAction::Export:
      return WithoutWindow(argc, argv, [&](BatchPlatform& platform) {
        quorvel::ExportFileWriter writer;
        return quorvel::ExportCommand(platform, writer, files[0], files[1]);
      });
    case quorvel::StartAction::Stats: {
      // Nothing is drawn or measured: no toolkit, only the headless platform.
      quorvel::TuneHeapForLargeTables();
      quorvel::HeadlessPlatform platform;
      return quorvel::StatsCommand(platform, files[0], files.size() > 1, std::cout);
    }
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
  quorvel::GuardedApplication app(argc, argv, "Trellith");
  QApplication::setOrganizationName("Quorvel");

  // The command line is one file path; Qt's own options are left out.
  QStringList words;
  for (const std::string& word : args) words << QString::fromLocal8Bit(word.c_str());

  quorvel::QtPlatform platform;
  quorvel::MainWindow window(platform);
  window.Start(words.join(' '));
  return app.exec();
}
