// The Qt main window against a temporary settings location: menus, toolbar, panels, and open,
// parse, cancel and drop through the real widgets.
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

#include "platform/qt/elidedlabel.h"
#include "shell/menutree.h"

using namespace quorvel;

namespace {

QString WriteStepFile(const QString& path, int instances) {
  QByteArray text =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('test'),'2;1');\r\n"
      "FILE_NAME('t.stp','2026-01-01',('a'),('b'),'c','d','');\r\n"
      "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\r\nENDSEC;\r\nDATA;\r\n";
  for (int i = 1; i <= instances; ++i) {
    text += "#" + QByteArray::number(i) + "=CARTESIAN_POINT(''";
    if (i > 1) text += ",#" + QByteArray::number(i - 1);
    text += ");\r\n";
  }
  text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void menusToolbarAndPanels();
  void openAndParseThroughTheToolbar();
  void cancelDuringParse();
  void droppedFileIsOpened();
  void fitsAtTheSmallestSize();
  void opensWhereItWasClosed();

 private:
  // Answers the dialogs that the window opens: file dialogs with fileAnswer, message boxes OK.
  void AnswerDialogs();

  QTemporaryDir dir_;
  QString small_;
  QString big_;
  QString fileAnswer_;
  QStringList messages_;
  QStringList behindMessages_;  // file label and item list when each message appeared
  QTimer dialogTimer_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::initTestCase() {
  // Qt's own files (the file dialogs' history) go to a test folder, never the user's.
  QStandardPaths::setTestModeEnabled(true);
  // Never the user's settings: CTest points QUORVEL_SETTINGS_DIR into the build folder.
  const QByteArray settingsDir = qgetenv("QUORVEL_SETTINGS_DIR");
  if (settingsDir.isEmpty()) qputenv("QUORVEL_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
  small_ = WriteStepFile(dir_.filePath("small.stp"), 3);
  big_ = WriteStepFile(dir_.filePath("big.stp"), 4000);
  connect(&dialogTimer_, &QTimer::timeout, this, &MainWindowTest::AnswerDialogs);
  dialogTimer_.start(20);
}

void MainWindowTest::init() {
  QFile::remove(QString::fromLocal8Bit(qgetenv("QUORVEL_SETTINGS_DIR")) + "/Quorvel.ini");
  messages_.clear();
  behindMessages_.clear();
  platform_ = std::make_unique<QtPlatform>();
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->Start(QString());
  QVERIFY(window_->isVisible());
}

void MainWindowTest::cleanup() {
  window_.reset();
  platform_.reset();
}

void MainWindowTest::AnswerDialogs() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    messages_ << box->text();
    auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
    behindMessages_ << window_->findChild<QLabel*>("lblDateiname")->text() + " " +
                           QString::number(list->count()) +
                           (list->isEnabled() ? " enabled" : " disabled");
    box->accept();
  } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    files->selectFile(fileAnswer_);
    QMetaObject::invokeMethod(files, "accept");
  }
}

void MainWindowTest::menusToolbarAndPanels() {
  for (const MenuEntry& e : MainMenuEntries()) {
    QAction* action = window_->menuAction(QString::fromStdString(e.name));
    QVERIFY2(action, e.name.c_str());
    if (e.separator) continue;
    QCOMPARE(action->text(), QString::fromStdString(e.caption));
    QCOMPARE(action->shortcut(), QKeySequence(QString::fromStdString(e.shortcut)));
  }
  QVERIFY(!window_->menuAction("mnuParse")->isEnabled());
  QVERIFY(!window_->menuAction("mnuLetzteDatei1")->isVisible());
  QVERIFY(window_->menuAction("mnuGrid")->isChecked());
  QVERIFY(window_->menuAction("mnuEckig")->isChecked());

  const QList<QAction*> actions = window_->findChild<QToolBar*>("Toolbar")->actions();
  QCOMPARE(actions.size(), 18);
  for (const ToolbarButton& b : MainToolbarButtons()) {
    QAction* action = actions[b.index - 1];
    QCOMPARE(action->isSeparator(), b.key.empty());
    if (b.key.empty()) continue;
    QCOMPARE(action->objectName(), QString::fromStdString(b.key));
    QVERIFY(!action->icon().isNull());
  }
  QCOMPARE(window_->toolbarAction("Hilfe")->toolTip(), QString("Documentation not installed"));

  const QStringList keys = {"Status", "Position", "Grid", "Connect", "Autolabel"};
  const QList<QLabel*> panels = window_->statusBar()->findChildren<QLabel*>();
  QCOMPARE(panels.size(), keys.size());
  for (int i = 0; i < keys.size(); ++i) QCOMPARE(panels[i]->objectName(), keys[i]);
  QCOMPARE(window_->statusPanel("Status")->text(), QString("No STEP File loaded."));
  QCOMPARE(window_->statusPanel("Connect")->text(), QString("Perpendicular"));
  QCOMPARE(window_->findChild<QLabel*>("lblVersion")->text(), QString("v1.2"));
  QCOMPARE(window_->windowTitle(), QString("Trellith"));
  // Toggling a switch through the menu redraws its check mark and panel.
  window_->menuAction("mnuGrid")->trigger();
  QVERIFY(!window_->menuAction("mnuGrid")->isChecked());
  QCOMPARE(window_->statusPanel("Grid")->text(), QString());
}

void MainWindowTest::openAndParseThroughTheToolbar() {
  fileAnswer_ = small_;
  window_->toolbarAction("OpenStep")->trigger();
  QCOMPARE(window_->windowTitle(), QString("Trellith - small.stp"));
  QCOMPARE(window_->statusPanel("Status")->text(), QString("Ready to parse file..."));
  QVERIFY(window_->toolbarAction("ParseFile")->isEnabled());
  QVERIFY(window_->menuAction("mnuParse")->isEnabled());
  QVERIFY(window_->menuAction("mnuLetzteDatei1")->isVisible());
  QVERIFY(messages_.isEmpty());

  // The Open dialog kept its history where tests keep Qt's files.
  QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        "/QtProject.conf"));
  QVERIFY(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).contains("qttest"));

  window_->toolbarAction("ParseFile")->trigger();
  QCOMPARE(messages_, QStringList{"STEP File successfully parsed in 0:00:00"});
  // Behind the message the window showed the parsed file, not the last phase of the parse.
  QCOMPARE(behindMessages_, QStringList{"small.stp (3 entities) 3 enabled"});
  auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->currentText(), QString("#1=CARTESIAN_POINT"));
  QVERIFY(list->isEnabled());
  QCOMPARE(window_->statusPanel("Status")->text(), QString("Choose item to add to Diagram"));
  QVERIFY(window_->menuAction("mnuSaveParsed")->isEnabled());
  QVERIFY(!window_->toolbarAction("Cancel")->isEnabled());
}

void MainWindowTest::cancelDuringParse() {
  window_->core().Form_FileDropped(big_.toStdString());
  QCOMPARE(window_->statusPanel("Status")->text(), QString("Ready to parse file..."));
  // The Cancel button is pressed the first time it is drawn enabled while the parse runs.
  bool pressed = false;
  bool fileMenuDisabled = false;
  auto draw = platform_->beforeEvents;
  platform_->beforeEvents = [&] {
    draw();
    QAction* cancel = window_->toolbarAction("Cancel");
    if (!pressed && cancel->isEnabled()) {
      pressed = true;
      fileMenuDisabled = !window_->menuAction("mnuOpenStep")->isEnabled();
      cancel->trigger();
    }
  };
  window_->toolbarAction("ParseFile")->trigger();
  QVERIFY(pressed);
  QVERIFY(fileMenuDisabled);  // the shortcut Ctrl+O cannot start a second command
  QCOMPARE(messages_, QStringList{"File parsing aborted."});
  QCOMPARE(window_->statusPanel("Status")->text(), QString("Ready to parse file..."));
  QVERIFY(window_->toolbarAction("ParseFile")->isEnabled());
  QVERIFY(!window_->toolbarAction("Cancel")->isEnabled());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// A drop is taken as a copy, never as the move a file manager proposes (which would delete the
// user's file); a source that offers only a move is refused.
void MainWindowTest::droppedFileIsOpened() {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(small_)});
  // Delivered as the window system does: to the window, entering first.
  const QPointF at(window_->width() / 2, window_->height() / 2);
  QDragEnterEvent moveOnly(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_->windowHandle(), &moveOnly);
  QVERIFY(!moveOnly.isAccepted());

  const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;
  QDragEnterEvent enter(at.toPoint(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_->windowHandle(), &enter);
  QVERIFY(enter.isAccepted());
  QCOMPARE(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_->windowHandle(), &drop);
  QVERIFY(drop.isAccepted());
  QCOMPARE(drop.dropAction(), Qt::CopyAction);
  QTRY_COMPARE(window_->windowTitle(), QString("Trellith - small.stp"));
  QVERIFY(QFile::exists(small_));
}

// At its smallest size (10455 x 7200 twips) the window shows every caption and status panel
// whole; a long file name is cut instead. A failed open leaves nothing of the old list.
void MainWindowTest::fitsAtTheSmallestSize() {
  const QString longName = dir_.filePath(QString(120, 'n') + ".stp");
  QFile::copy(small_, longName);
  window_->core().Form_FileDropped(longName.toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  window_->resize(1, 1);  // the minimum size holds
  QTest::qWait(50);
  QCOMPARE(window_->frameGeometry().size(), QSize(697, 480));

  auto fitsWhole = [&](QWidget* w) {
    const QRect inWindow(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
    return w->isVisible() && w->width() >= w->sizeHint().width() &&
           window_->rect().contains(inWindow);
  };
  for (const char* name : {"lblCurrentCaption", "lblStatusCaption", "lblVersion", "imgQuorvel"})
    QVERIFY2(fitsWhole(window_->findChild<QWidget*>(name)), name);
  for (const char* key : {"Position", "Grid", "Connect", "Autolabel"}) {
    QLabel* panel = window_->statusPanel(key);
    QVERIFY2(fitsWhole(panel), key);
  }
  QLabel* autolabel = window_->statusPanel("Autolabel");
  QCOMPARE(autolabel->text(), QString("Auto-Label"));
  QVERIFY(autolabel->contentsRect().width() >=
          autolabel->fontMetrics().horizontalAdvance("Auto-Label"));
  auto* file = window_->findChild<ElidedLabel*>("lblDateiname");
  QVERIFY(file && file->IsElided());
  QVERIFY(window_->rect().contains(QRect(file->mapTo(window_.get(), QPoint(0, 0)), file->size())));

  window_->core().Form_FileDropped(dir_.filePath("missing.stp").toStdString());
  auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
  QCOMPARE(list->count(), 0);
  QVERIFY(!list->isEnabled());
  QCOMPARE(file->text(), QString());
}

// The window opens where and as large as it was when it was closed.
void MainWindowTest::opensWhereItWasClosed() {
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->setGeometry(40, 30, 740, 520);
  const QRect closedAt = window_->geometry();
  window_->close();
  window_.reset();
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->Start(QString());
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCOMPARE(window_->geometry(), closedAt);
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
