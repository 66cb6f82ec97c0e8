// Makes the manuals' pictures at build time with the programs' own windows, offscreen: the
// example opened and parsed in Trellith's main window with a few instances placed, its File
// Information window, and Parvane's main window with the example loaded. Settings go to a
// temporary folder, so the pictures show the defaults and nothing of the user's is touched.
//   manualshots EXAMPLE.stp OUTPUT_DIR
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>

#include "converter/parvane.h"
#include "converter/ui/parvanewindow.h"
#include "platform/qt/qtplatform.h"
#include "shell/ui/mainwindow.h"

namespace {

// Lets the windows lay themselves out and paint before they are grabbed.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Save(QWidget* window, const QString& path) {
  Settle();
  return window->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir settings;
  qputenv("QUORVEL_SETTINGS_DIR", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Quorvel");
  if (argc != 3 || !settings.isValid()) {
    std::fprintf(stderr, "usage: manualshots EXAMPLE.stp OUTPUT_DIR\n");
    return 2;
  }
  const std::string example = argv[1];
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  bool written = true;

  // Modal windows are answered as they show: message boxes accepted, the file information
  // window photographed and closed.
  QTimer modals;
  QObject::connect(&modals, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->accept();
    } else if (modal && modal->objectName() == "frmFileInfo") {
      written = Save(modal, out + "/trellith-fileinfo.png") && written;
      modal->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();  // the new-label prompt: the link keeps no label
    }
  });
  modals.start(50);

  quorvel::QtPlatform platform;
  platform.WriteSetting("ShowTips", "False");
  {
    quorvel::MainWindow window(platform);
    window.Start(QString());
    window.resize(1200, 800);
    quorvel::frmHaupt& core = window.core();
    core.Form_FileDropped(example);
    window.toolbarAction("ParseFile")->trigger();
    // The product structure and its shape, each placed by a double-click at its point
    // (in twips), as a user lays them out.
    const quorvel::ListState& list = core.window.lists["cmbEntityWahl"];
    const struct {
      const char* number;
      double x, y;
    } places[] = {{"#20=", 600, 600},   {"#21=", 600, 2100},  {"#22=", 600, 3600},
                  {"#23=", 4800, 5100}, {"#24=", 4800, 6600}, {"#25=", 2400, 8100}};
    for (const auto& place : places) {
      for (std::size_t k = 0; k < list.items.size(); ++k) {
        if (list.items[k].starts_with(place.number)) {
          core.cmbEntityWahl_Click(static_cast<int>(k));
          core.picDiagram_MouseDown(1, 0, place.x, place.y);
          core.picDiagram_DblClick();
          break;
        }
      }
    }
    window.Redraw();
    written = Save(&window, out + "/trellith-main.png") && written;
    window.toolbarAction("FileInfo")->trigger();
    window.close();
  }
  {
    quorvel::Parvane core(platform);
    quorvel::ParvaneMainWindow window(core, platform);
    window.show();
    window.resize(760, 620);
    core.Form_Load(example);
    window.Draw();
    written = Save(&window, out + "/parvane-main.png") && written;
    window.close();
  }
  if (!written) {
    std::fprintf(stderr, "manualshots: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
