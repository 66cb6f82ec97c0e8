// Makes the manuals' pictures at build time with the programs' own windows, offscreen: Trellith
// with the example opened and parsed (its item list dropped down, a few instances placed, then a
// dozen with an attribute), its File Information, Advanced Settings, Edit Links, New Label,
// Label Database and Print Preview windows and the diagram's own PNG export; Parvane's main
// window with the example loaded and the page it makes of it. Settings and the converted page go
// to a temporary folder, so the pictures show the defaults and nothing of the user's is touched.
//   manualshots EXAMPLE.stp OUTPUT_DIR
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "converter/parvane.h"
#include "converter/ui/parvanewindow.h"
#include "diagram/ui/diagrampanel.h"
#include "platform/qt/qtplatform.h"
#include "shell/ui/itemlistbox.h"
#include "shell/ui/mainwindow.h"

namespace {

// Lets the windows lay themselves out and paint before they are grabbed.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Places the instance whose list entry starts with number by a double-click at x, y (in
// twips), as a user lays out a diagram.
void Place(quorvel::frmHaupt& core, const char* number, double x, double y) {
  const quorvel::ListState& list = core.window.lists["cmbEntityWahl"];
  for (std::size_t k = 0; k < list.items.size(); ++k) {
    if (list.items[k].starts_with(number)) {
      core.cmbEntityWahl_Click(static_cast<int>(k));
      core.picDiagram_MouseDown(1, 0, x, y);
      core.picDiagram_DblClick();
      return;
    }
  }
}

bool Save(QWidget* window, const QString& path) {
  Settle();
  return window->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir settings;
  qputenv("QUORVEL_SETTINGS_DIR", settings.path().toLocal8Bit());
  // The offscreen screen is 800 pixels square unless told otherwise: a larger one, so that the
  // windows get the sizes the manuals show.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    QFile screen(settings.filePath("screen.json"));
    if (screen.open(QIODevice::WriteOnly)) {
      screen.write(R"({"screens": [{"name": "manual", "x": 0, "y": 0, "width": 1600,)"
                   R"( "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      screen.close();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
  }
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
  bool labelPrompted = false;
  // Modal windows photographed as they show, by their object names.
  const QMap<QString, QString> shots = {{"frmAdvanced", "trellith-advanced.png"},
                                        {"frmPreview", "trellith-printpreview.png"}};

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
    } else if (modal && modal->objectName() == "frmNeuesLabel" && !labelPrompted) {
      // The first link the database does not know: a name typed in, as a user would.
      labelPrompted = true;
      if (auto* name = modal->findChild<QLineEdit*>("txtNeuesLabel")) name->setText("unit_component");
      written = Save(modal, out + "/trellith-newlabel.png") && written;
      qobject_cast<QDialog*>(modal)->reject();
    } else if (modal && modal->objectName() == "frmEditLinks") {
      // The link to the first placement chosen, as the manual's walk-through does.
      if (auto* targets = modal->findChild<QComboBox*>()) {
        const int placement = targets->findText("#30=", Qt::MatchStartsWith);
        if (placement >= 0) targets->setCurrentIndex(placement);
      }
      written = Save(modal, out + "/trellith-editlinks.png") && written;
      qobject_cast<QDialog*>(modal)->reject();
    } else if (modal && shots.contains(modal->objectName())) {
      written = Save(modal, out + "/" + shots.value(modal->objectName())) && written;
      qobject_cast<QDialog*>(modal)->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();  // the new-label prompt: the link keeps no label; the printer dialog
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
    // The item list dropped down right after parsing: the window's top part with the list's
    // pop-up painted where it shows.
    {
      Settle();
      auto* items = window.findChild<quorvel::ItemListBox*>("cmbEntityWahl");
      items->showPopup();
      Settle();
      QPixmap top = window.grab();
      QWidget* popup = items->view()->window();
      const QPoint at = popup->mapToGlobal(QPoint()) - window.mapToGlobal(QPoint());
      {
        QPainter painter(&top);
        painter.drawPixmap(at, popup->grab());
      }
      items->hidePopup();
      const int height = std::min(top.height(), at.y() + popup->height() + 12);
      written = top.copy(0, 0, top.width(), height).save(out + "/trellith-itemlist.png") && written;
    }
    // The product structure and its shape.
    Place(core, "#20=", 600, 600);
    Place(core, "#21=", 600, 2100);
    Place(core, "#22=", 600, 3600);
    Place(core, "#23=", 4800, 5100);
    Place(core, "#24=", 4800, 6600);
    Place(core, "#25=", 2400, 8100);
    const std::int32_t shape = core.diagram.ActiveBox;
    window.Redraw();
    written = Save(&window, out + "/trellith-main.png") && written;
    window.toolbarAction("FileInfo")->trigger();

    // The first diagram of the walk-through: the shape's placements with their points and
    // directions, and an attribute of the product.
    Place(core, "#30=", 10800, 5400);
    Place(core, "#31=", 10800, 6900);
    Place(core, "#32=", 10800, 8400);
    Place(core, "#33=", 14400, 4200);
    Place(core, "#34=", 14400, 6900);
    Place(core, "#35=", 14400, 8700);
    // The product's name, added from the product's context menu.
    core.Item_GotFocus(false, 1);
    core.Item_MouseDown(false, 1, 2);
    for (std::size_t entry = 0;; ++entry) {
      const std::string caption = core.diagram.MenuEntryCaption("mnuAddAttribute", entry);
      if (caption.empty()) break;
      if (caption.find("Hinge") != std::string::npos) {
        core.ContextMenuEntry_Click("mnuAddAttribute", entry);
        break;
      }
    }
    core.Item_GotFocus(false, shape);
    window.Redraw();
    written = Save(window.diagramPanel(), out + "/trellith-first-diagram.png") && written;
    written = core.output.ExportDiagram(QDir(out).filePath("trellith-export.png").toStdString()) &&
              written;
    core.Menu_Click("mnuEditLinks");
    core.Menu_Click("mnuAdvanced");
    // The preview of the whole diagram on the page, as Settings > Fit Image to Page prints it.
    core.settings.FitImageToPage = true;
    core.Menu_Click("mnuDrucken");
    core.settings.FitImageToPage = false;
    core.Menu_Click("mnuDatabase");
    if (auto* database = window.findChild<QWidget*>("frmDatabase")) {
      // Narrower item columns, so that every column shows.
      database->resize(1100, 560);
      if (auto* table = database->findChild<QTableView*>()) {
        table->horizontalHeader()->resizeSection(1, 290);
        table->horizontalHeader()->resizeSection(2, 290);
        table->horizontalHeader()->resizeSection(4, 180);
      }
      written = Save(database, out + "/trellith-labeldatabase.png") && written;
    } else {
      written = false;
    }
    window.close();
  }
  {
    // A link the label database knows no label for: the starter database covers the example,
    // so the record of the measure's unit is left out (of this run's copy), and the measure and
    // its unit are placed in a diagram of their own.
    quorvel::MainWindow window(platform);
    window.Start(QString());
    quorvel::frmHaupt& core = window.core();
    std::vector<quorvel::LabelRecord> records = core.labelDatabase.Records();
    std::erase_if(records, [](const quorvel::LabelRecord& record) {
      return record.SourceItem.starts_with("UNCERTAINTY_MEASURE_WITH_UNIT") &&
             record.TargetItem != "attribute";
    });
    core.labelDatabase.Replace(std::move(records));
    core.Form_FileDropped(example);
    window.toolbarAction("ParseFile")->trigger();
    Place(core, "#10=", 600, 600);
    Place(core, "#13=", 600, 2100);
    written = labelPrompted && written;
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
    // The page made from the example with styles on, written into the temporary folder and
    // rendered by Qt's own HTML view at about a browser window's width.
    core.chkStyles_Click(true);
    core.state.HtmlTarget = QDir(settings.path()).filePath("assembly.stp.htm").toStdString();
    core.cmdConvert_Click();
    QFile html(QString::fromStdString(core.state.HtmlTarget));
    if (html.open(QIODevice::ReadOnly)) {
      QString text = QString::fromUtf8(html.readAll());
      // Qt's rich text takes the page's style sheet only as the document's default one, and
      // reads "*.entity" as no class: the sheet handed over with plain class selectors.
      const qsizetype from = text.indexOf("<!--"), to = text.indexOf("-->");
      QString css = from >= 0 && to > from ? text.mid(from + 4, to - from - 4) : QString();
      css.replace("*.", ".");
      QTextBrowser page;
      page.setFrameShape(QFrame::NoFrame);
      page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      page.document()->setDefaultStyleSheet(css);
      page.setHtml(text);
      page.resize(900, 700);
      page.show();
      written = Save(&page, out + "/parvane-browser.png") && written;
    } else {
      written = false;
    }
    window.close();
  }
  if (!written) {
    std::fprintf(stderr, "manualshots: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
