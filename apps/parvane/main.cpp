// Parvane: the converter window, or with --html the same conversion from the command line,
// which needs no display; --version, --help and wrong options are answered without one too.
#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "converter/batchmode.h"
#include "converter/parvane.h"
#include "converter/ui/parvanewindow.h"
#include "platform/platform.h"
#include "platform/qt/guardedapplication.h"
#include "platform/qt/qtplatform.h"
#include "platform/startoptions.h"

namespace {

int RunCommandLine(int argc, char** argv, const std::vector<std::string>& args) {
  quorvel::BatchOptions options;
  const std::string error = quorvel::ParseBatchArguments(args, options);
  if (!error.empty()) {
    std::cerr << "parvane: " << error << "\n\n" << quorvel::BatchUsage();
    return 2;
  }
  if (options.help) {
    std::cout << quorvel::BatchUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "Parvane " << quorvel::ParvaneState{}.Version << " Revision "
              << quorvel::ParvaneState{}.Revision << "\n";
    return 0;
  }
  QCoreApplication app(argc, argv);  // settings and cache folder only; no display is touched
  QCoreApplication::setApplicationName("Parvane");
  QCoreApplication::setOrganizationName("Quorvel");
  auto settings = quorvel::OpenQuorvelSettings();
  quorvel::BatchPlatform platform(std::cerr, isatty(STDERR_FILENO) != 0);
  platform.cacheDirectory = quorvel::QuorvelCacheDirectory();      // the window's line-feed copies
  platform.appDataDirectory = quorvel::QuorvelAppDataDirectory();  // and its default.css
  platform.readSetting = [&](const std::string& name) -> std::optional<std::string> {
    const QString key = QString::fromStdString(name);
    if (!settings->contains(key)) return std::nullopt;
    return quorvel::TextFromQt(settings->value(key).toString());
  };
  return quorvel::RunBatch(options, platform);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  const std::vector<std::string> args = quorvel::ProgramArguments(all);
  if (quorvel::IsBatchCommandLine(args)) {
    try {
      return RunCommandLine(argc, argv, args);
    } catch (const std::bad_alloc&) {
      std::cerr << "parvane: " << quorvel::kNotEnoughMemory << "\n";
      return 1;
    }
  }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // Without a display Qt would stop with a toolkit message; say what is needed instead.
  if (!quorvel::DisplayAvailable(all, [](const char* name) { return std::getenv(name); })) {
    const std::string program = argv[0];
    std::cerr << quorvel::NoDisplayText("Parvane", program + " FILE")
              << "or convert without a window: " << program << " --html FILE (see --help).\n";
    return 1;
  }
#endif

  quorvel::GuardedApplication app(argc, argv, "Parvane");
  QApplication::setOrganizationName("Quorvel");  // its cache folder lies beside Trellith's
  quorvel::QtPlatform platform;
  quorvel::Parvane core(platform);
  quorvel::ParvaneMainWindow window(core, platform);
  std::string commandLine;
  for (const std::string& a : args) commandLine += (commandLine.empty() ? "" : " ") + a;
  window.ShowSplash();
  window.show();
  // Loading a file from the command line runs once the window is on screen.
  QTimer::singleShot(0, &window, [&] {
    core.Form_Load(commandLine);
    window.Draw();
  });
  return app.exec();
}
