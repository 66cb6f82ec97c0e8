// The Qt main window against a temporary settings location: menus, toolbar, panels, and open,
// parse, cancel and drop through the real widgets; the item list and its filter field.
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

#include "diagram/ui/diagrampanel.h"
#include "diagram/ui/itemdialogs.h"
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
  void filterFindsAndPlacesInALongList();
  void listFollowsTheActiveBox();
  void addMenusOfAManyTimesReferencedInstance();
  void listShowsStringsDecoded();
  void undoAndRedoThroughTheEditMenu();
  void arrangeFiftyBoxes();
  void neighbourhoodDialogCountsAndAdds();

 private:
  // A tree of instances: #i refers to #2i and #2i+1.
  QString WriteTreeFile(int instances);
  // Types text into the filter field (cleared first) and presses Enter there.
  void Filter(const QString& text, bool enter);
  // The example parsed, #36 and #37 placed through the filter field, the filter cleared.
  void PlaceTwoBoxesOfTheExample() {
    window_->core().Form_FileDropped(QUORVEL_EXAMPLES_DIR "/assembly.stp");
    window_->toolbarAction("ParseFile")->trigger();
    Filter("#36", true);
    Filter("#37", true);
    Filter("", false);
  }
  QRect Pixels(const ItemRect& r) const {
    const double tpp = platform_->TwipsPerPixelX();
    return QRect(qRound(r.Left / tpp), qRound(r.Top / tpp), qRound(r.Width / tpp),
                 qRound(r.Height / tpp));
  }
  // What the list shows, row by row.
  QStringList Shown() const {
    auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->itemText(i);
    return rows;
  }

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
    // The whole path typed in the name field: selectFile leaves the field alone while it has
    // the focus and the dialog has not listed the folder yet, and the dialog then accepts nothing.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    if (name)
      name->setText(fileAnswer_);
    else
      files->selectFile(fileAnswer_);
    QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
  }
}

void MainWindowTest::menusToolbarAndPanels() {
  for (const MenuEntry& e : MainMenuEntries()) {
    QAction* action = window_->menuAction(QString::fromStdString(e.name));
    QVERIFY2(action, e.name.c_str());
    if (e.separator) continue;
    QCOMPARE(action->text(), QString::fromStdString(e.caption));
    QList<QKeySequence> keys;
    if (!e.shortcut.empty())
      for (const QString& key : QString::fromStdString(e.shortcut).split("; ")) keys << key;
    QCOMPARE(action->shortcuts(), keys);
  }
  QVERIFY(!window_->menuAction("mnuParse")->isEnabled());
  QVERIFY(!window_->menuAction("mnuLetzteDatei1")->isVisible());
  QVERIFY(window_->menuAction("mnuGrid")->isChecked());
  QVERIFY(window_->menuAction("mnuEckig")->isChecked());

  const QList<QAction*> actions = window_->findChild<QToolBar*>("Toolbar")->actions();
  QCOMPARE(actions.size(), 21);
  for (const ToolbarButton& b : MainToolbarButtons()) {
    QAction* action = actions[b.index - 1];
    QCOMPARE(action->isSeparator(), b.key.empty());
    if (b.key.empty()) continue;
    QCOMPARE(action->objectName(), QString::fromStdString(b.key));
    QVERIFY(!action->icon().isNull());
  }
  // The build tree holds the manual where an installation does: the start copied it into the
  // data folder, and the Help button opens it.
  QCOMPARE(window_->toolbarAction("Hilfe")->toolTip(),
           QString("Display the Trellith Documentation"));
  QVERIFY(QFileInfo(QString::fromLocal8Bit(qgetenv("QUORVEL_SETTINGS_DIR")) + "/Trellith.pdf")
              .size() > 0);

  const QStringList keys = {"Status", "Position", "Grid", "Connect", "Autolabel", "Zoom"};
  const QList<QLabel*> panels = window_->statusBar()->findChildren<QLabel*>();
  QCOMPARE(panels.size(), keys.size());
  for (int i = 0; i < keys.size(); ++i) QCOMPARE(panels[i]->objectName(), keys[i]);
  QCOMPARE(window_->statusPanel("Status")->text(), QString("No STEP File loaded."));
  QCOMPARE(window_->statusPanel("Connect")->text(), QString("Perpendicular"));
  QCOMPARE(window_->statusPanel("Zoom")->text(), QString("100 %"));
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

  window_->findChild<QWidget*>("picDiagram")->setFocus();
  window_->toolbarAction("ParseFile")->trigger();
  QCOMPARE(messages_, QStringList{"STEP File successfully parsed in 0:00:00"});
  // The keys go to the filter field, where the first entry is chosen.
  QCOMPARE(window_->focusWidget(), window_->findChild<QLineEdit*>("txtFilter"));
  // Behind the message the window showed the parsed file, not the last phase of the parse.
  QCOMPARE(behindMessages_, QStringList{"small.stp (3 entities) 3 enabled"});
  auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->currentText(), QString("#1=CARTESIAN_POINT"));
  QVERIFY(list->isEnabled());
  QCOMPARE(window_->statusPanel("Status")->text(), QString("Choose item to add to Diagram"));
  QVERIFY(window_->menuAction("mnuSaveParsed")->isEnabled());
  QVERIFY(!window_->toolbarAction("Cancel")->isEnabled());

  // The release of an Enter pressed on a message box that closed on it places nothing; a whole
  // keystroke in the field places the chosen entry.
  auto* filter = window_->findChild<QLineEdit*>("txtFilter");
  QTest::keyRelease(filter, Qt::Key_Return);
  QCOMPARE(window_->core().diagram.BoxCount(), 0);
  QTest::keyClick(filter, Qt::Key_Return);
  QCOMPARE(window_->core().diagram.BoxCount(), 1);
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

void MainWindowTest::Filter(const QString& text, bool enter) {
  auto* filter = window_->findChild<QLineEdit*>("txtFilter");
  filter->clear();
  QTest::keyClicks(filter, text);
  if (enter) QTest::keyClick(filter, Qt::Key_Return);
}

// A file of 40,000 instances: the list shows every entry, the filter narrows it to "#39999"
// and selects it, Enter places it and its box is drawn; clearing the filter shows the rest.
void MainWindowTest::filterFindsAndPlacesInALongList() {
  const QString file = WriteStepFile(dir_.filePath("long.stp"), 40000);
  window_->core().Form_FileDropped(file.toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  auto* list = window_->findChild<QComboBox*>("cmbEntityWahl");
  auto* filter = window_->findChild<QLineEdit*>("txtFilter");
  QCOMPARE(filter->placeholderText(), QString("Filter or #number"));
  QVERIFY(filter->isEnabled());
  QCOMPARE(list->count(), 40000);
  QCOMPARE(list->itemText(39998), QString("#39999=CARTESIAN_POINT"));
  QCOMPARE(list->currentText(), QString("#1=CARTESIAN_POINT"));

  // Any letter case; the core's list stays whole and its selection is a shown entry.
  Filter("point", false);
  QCOMPARE(list->count(), 40000);
  Filter("#3999", false);
  QCOMPARE(Shown(), (QStringList{"#3999=CARTESIAN_POINT", "#39990=CARTESIAN_POINT",
                                 "#39991=CARTESIAN_POINT", "#39992=CARTESIAN_POINT",
                                 "#39993=CARTESIAN_POINT", "#39994=CARTESIAN_POINT",
                                 "#39995=CARTESIAN_POINT", "#39996=CARTESIAN_POINT",
                                 "#39997=CARTESIAN_POINT", "#39998=CARTESIAN_POINT",
                                 "#39999=CARTESIAN_POINT"}));
  QCOMPARE(list->currentText(), QString("#3999=CARTESIAN_POINT"));
  const ListState& core = window_->core().window.lists["cmbEntityWahl"];
  QCOMPARE(core.items.size(), std::size_t{40000});
  QCOMPARE(core.selected, 3998);
  // Down in the field moves through the shown rows, and the core follows.
  QTest::keyClick(filter, Qt::Key_Down);
  QCOMPARE(list->currentText(), QString("#39990=CARTESIAN_POINT"));
  QCOMPARE(core.selected, 39989);

  // Typed on the list, the text goes to the filter.
  filter->clear();
  QTest::keyClicks(list, "#39");
  QTRY_COMPARE(filter->text(), QString("#39"));
  QCOMPARE(window_->focusWidget(), filter);
  QCOMPARE(list->currentText(), QString("#39=CARTESIAN_POINT"));

  Filter("#39999", true);
  QCOMPARE(Shown(), QStringList{});  // placed: no longer offered
  const Diagram& d = window_->core().diagram;
  QCOMPARE(d.BoxCount(), 1);
  QCOMPARE(window_->core().session.table[d.Box(1).BoxInstance].EntityNr(), std::string("#39999"));
  QCOMPARE(filter->text(), QString("#39999"));
  // Its box is drawn: the frame one pixel outside it, the active colour inside.
  const QImage image = window_->diagramPanel()->surface()->grab().toImage();
  const QRect box = Pixels(d.Box(1));
  QVERIFY(image.rect().contains(box));
  QCOMPARE(image.pixel(box.left() - 1, box.center().y()), qRgb(0, 0, 0));
  QCOMPARE(image.pixel(box.right() - 1, box.center().y()), qRgb(255, 255, 192));

  // Enter with nothing shown places nothing; Escape clears the filter.
  QTest::keyClick(filter, Qt::Key_Return);
  QCOMPARE(d.BoxCount(), 1);
  QTest::keyClick(filter, Qt::Key_Escape);
  QCOMPARE(filter->text(), QString());
  QCOMPARE(list->count(), static_cast<int>(core.items.size()));
  QVERIFY(core.selected >= 0);
  QCOMPARE(list->currentText(), TextToQt(core.items[static_cast<std::size_t>(core.selected)]));
  // Backspace and Delete edit the field and never remove the active box.
  QTest::keyClicks(filter, "#1");
  QTest::keyClick(filter, Qt::Key_Backspace);
  QTest::keyClick(filter, Qt::Key_Delete);
  QCOMPARE(filter->text(), QString("#"));
  QCOMPARE(d.BoxCount(), 1);
}

// The list is the core's whenever it changes: with the attribute list of #37 shown, activating
// the box of #36 shows #36's values, although both lists have the same length and first and
// last entries.
void MainWindowTest::listFollowsTheActiveBox() {
  PlaceTwoBoxesOfTheExample();
  const Diagram& d = window_->core().diagram;
  QCOMPARE(d.BoxCount(), 2);
  const InstanceTable& table = window_->core().session.table;
  QCOMPARE(table[d.Box(1).BoxInstance].EntityNr(), std::string("#36"));
  QCOMPARE(table[d.Box(2).BoxInstance].EntityNr(), std::string("#37"));
  QCOMPARE(d.ActiveBox, 2);
  auto* caption = window_->findChild<QLabel*>("lblItemList");
  for (int k = 0; k < 4 && caption->text() != "Attribute values of #37:"; ++k)
    window_->toolbarAction("Liste")->trigger();
  QCOMPARE(caption->text(), QString("Attribute values of #37:"));
  QCOMPARE(Shown().value(1), QString("(2) 65."));

  QWidget* surface = window_->diagramPanel()->surface();
  const QPoint on = Pixels(d.Box(1)).center();
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, on);
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, on);
  QCOMPARE(d.ActiveBox, 1);
  QCOMPARE(caption->text(), QString("Attribute values of #36:"));
  const ListState& core = window_->core().window.lists["cmbEntityWahl"];
  QStringList expected;
  for (const std::string_view entry : core.items) expected << TextToQt(entry);
  QCOMPARE(Shown(), expected);
  QCOMPARE(Shown().value(1), QString("(2) 15."));
  QCOMPARE(window_->findChild<QComboBox*>("cmbEntityWahl")->currentIndex(), core.selected);
}

// Two boxes placed, then undone and redone through the Edit menu's entries (Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z),
// which name the step and are disabled when there is nothing to undo or redo.
void MainWindowTest::undoAndRedoThroughTheEditMenu() {
  QAction* undo = window_->menuAction("mnuUndo");
  QAction* redo = window_->menuAction("mnuRedo");
  QVERIFY(!undo->isEnabled());
  QVERIFY(!window_->toolbarAction("Undo")->isEnabled());
  PlaceTwoBoxesOfTheExample();
  const Diagram& d = window_->core().diagram;
  QCOMPARE(d.BoxCount(), 2);
  QVERIFY(undo->isEnabled());
  QCOMPARE(undo->text(), QString("&Undo Add"));
  QVERIFY(!redo->isEnabled());

  QVERIFY(undo->shortcuts().contains(QKeySequence("Ctrl+Z")));
  QVERIFY(redo->shortcuts().contains(QKeySequence("Ctrl+Y")));
  QVERIFY(redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
  undo->trigger();
  QCOMPARE(d.BoxCount(), 1);
  QVERIFY(redo->isEnabled());
  QCOMPARE(redo->text(), QString("&Redo Add"));
  undo->trigger();
  QCOMPARE(d.BoxCount(), 0);
  QVERIFY(!undo->isEnabled());
  QVERIFY(!d.Changed());
  redo->trigger();
  QCOMPARE(d.BoxCount(), 1);
  redo->trigger();
  QCOMPARE(d.BoxCount(), 2);
  QVERIFY(!redo->isEnabled());
  QVERIFY(window_->toolbarAction("Undo")->isEnabled());
  QVERIFY(d.Changed());
}

// A colour referenced by 100,000 instances: its Add Relating menu opens with the count known
// and only the page opened made, 400 entries at most, the other pages still empty.
void MainWindowTest::addMenusOfAManyTimesReferencedInstance() {
  QByteArray text =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('c');\r\nENDSEC;\r\nDATA;\r\n"
      "#1=COLOUR_RGB('',0.,0.,0.);\r\n";
  for (int i = 2; i <= 100001; ++i)
    text += "#" + QByteArray::number(i) + "=FILL_AREA_STYLE_COLOUR('',#1);\r\n";
  text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  QFile file(dir_.filePath("colour.stp"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  window_->core().Form_FileDropped(file.fileName().toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  Filter("#1", true);
  const Diagram& d = window_->core().diagram;
  QCOMPARE(d.BoxCount(), 1);

  int pages = -1, firstPage = -1, secondPage = -1;
  QString first, last;
  QTimer::singleShot(100, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    auto* relating = menu->findChild<QMenu*>("mnuAddRelating");
    QVERIFY(relating && relating->menuAction()->isVisible());
    emit relating->aboutToShow();
    const QList<QAction*> parts = relating->actions();
    pages = static_cast<int>(parts.size());
    QVERIFY(pages > 1 && parts[0]->menu() && parts[1]->menu());
    first = parts[0]->text();
    last = parts.back()->text();
    emit parts[0]->menu()->aboutToShow();
    firstPage = static_cast<int>(parts[0]->menu()->actions().size());
    secondPage = static_cast<int>(parts[1]->menu()->actions().size());
    menu->close();
  });
  QWidget* surface = window_->diagramPanel()->surface();
  const QPoint on = Pixels(d.Box(1)).center();
  QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, on);
  QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, on);
  QCOMPARE(d.Menu.relating.size(), std::size_t{100000});
  QCOMPARE(pages, 250);
  QCOMPARE(first, QString("#2=FILL_AREA_STYLE_COLOUR ... #401=FILL_AREA_STYLE_COLOUR"));
  QCOMPARE(last, QString("#99602=FILL_AREA_STYLE_COLOUR ... #100001=FILL_AREA_STYLE_COLOUR"));
  QCOMPARE(firstPage, 400);
  QCOMPARE(secondPage, 0);
}

// The attribute list shows strings in their letters while "Show Decoded Strings" is checked,
// finds them by those letters, and shows the file's text once it is unchecked; the core's list
// keeps the file's text.
void MainWindowTest::listShowsStringsDecoded() {
  QFile file(dir_.filePath("letters.stp"));
  file.open(QIODevice::WriteOnly);
  file.write(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('l');\r\nENDSEC;\r\nDATA;\r\n"
      "#1=PRODUCT('\\X2\\00D6\\X0\\ffnung','it''s');\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
  file.close();
  window_->core().Form_FileDropped(file.fileName().toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  Filter("#1", true);
  Filter("", false);
  auto* caption = window_->findChild<QLabel*>("lblItemList");
  for (int k = 0; k < 4 && caption->text() != "Attribute values of #1:"; ++k)
    window_->toolbarAction("Liste")->trigger();
  QCOMPARE(caption->text(), QString("Attribute values of #1:"));
  QVERIFY(window_->menuAction("mnuDecoded")->isChecked());
  QCOMPARE(Shown(), (QStringList{QString::fromUtf8("(1) '\xC3\x96"
                                                   "ffnung'"),
                                 "(2) 'it's'"}));
  Filter(QString::fromUtf8("\xC3\x96"
                           "ff"),
         false);
  QCOMPARE(Shown(), (QStringList{QString::fromUtf8("(1) '\xC3\x96"
                                                   "ffnung'")}));
  Filter("", false);
  const ListState& core = window_->core().window.lists["cmbEntityWahl"];
  QCOMPARE(std::string(core.items[0]), std::string("(1) '\\X2\\00D6\\X0\\ffnung'"));

  window_->menuAction("mnuDecoded")->trigger();
  QVERIFY(!window_->menuAction("mnuDecoded")->isChecked());
  QCOMPARE(Shown(), (QStringList{"(1) '\\X2\\00D6\\X0\\ffnung'", "(2) 'it''s'"}));
}

QString MainWindowTest::WriteTreeFile(int instances) {
  QByteArray text = "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('tree');\r\nENDSEC;\r\nDATA;\r\n";
  for (int i = 1; i <= instances; ++i) {
    text += "#" + QByteArray::number(i) + "=TREE_NODE('n'";
    for (const int child : {2 * i, 2 * i + 1})
      if (child <= instances) text += ",#" + QByteArray::number(child);
    text += ");\r\n";
  }
  text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  QFile file(dir_.filePath("tree.stp"));
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return file.fileName();
}

// 50 boxes piled up at one place: Edit > Arrange Diagram leaves no two overlapping and every
// one within the surface, as one step.
void MainWindowTest::arrangeFiftyBoxes() {
  window_->core().Form_FileDropped(WriteTreeFile(50).toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  QAction* arrange = window_->menuAction("mnuArrange");
  QVERIFY(arrange);
  QVERIFY(arrange->shortcuts().contains(QKeySequence("Ctrl+Shift+A")));
  QVERIFY(!arrange->isEnabled());
  Diagram& d = window_->core().diagram;
  window_->core().settings.AutoLabel = false;  // no label prompt for the new links
  window_->core().RunCommand([&] {
    for (int n = 0; n < 50; ++n) {
      ListState& list = window_->core().window.lists["cmbEntityWahl"];
      list.selected = 0;
      d.PlacePointX = 300 + 15 * (n % 4);
      d.PlacePointY = 300;
      d.AddItemToDiagram();
    }
  });
  QCOMPARE(d.BoxCount(), 50);
  QVERIFY(arrange->isEnabled());
  messages_.clear();
  arrange->trigger();
  QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("\n")));
  QCOMPARE(window_->menuAction("mnuUndo")->text(), QString("&Undo Arrange"));
  for (std::int32_t a = 1; a <= d.BoxCount(); ++a) {
    const ItemRect& r = d.Box(a);
    QVERIFY(r.Left >= 0 && r.Top >= 0 && r.Right() <= kMaxTwips && r.Bottom() <= kMaxTwips);
    for (std::int32_t b = a + 1; b <= d.BoxCount(); ++b) {
      const ItemRect& o = d.Box(b);
      const bool overlap =
          r.Left < o.Right() && o.Left < r.Right() && r.Top < o.Bottom() && o.Top < r.Bottom();
      QVERIFY2(!overlap, qPrintable(QString("boxes %1 and %2").arg(a).arg(b)));
    }
  }
}

// Add Neighbourhood from the context menu: the dialog counts as the depth changes and Apply
// adds that many boxes.
void MainWindowTest::neighbourhoodDialogCountsAndAdds() {
  window_->core().Form_FileDropped(WriteTreeFile(20).toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  window_->core().settings.AutoLabel = false;  // no label prompt for the new links
  Filter("#1", true);
  const Diagram& d = window_->core().diagram;
  QCOMPARE(d.BoxCount(), 1);
  QString countAtOne, countAtTwo;
  QTimer::singleShot(100, [&] {
    auto* dialog = qobject_cast<frmNeighbourhood*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* count = dialog->findChild<QLabel*>("lblCount");
    countAtOne = count->text();
    dialog->findChild<QSpinBox*>("spnDepth")->setValue(2);
    countAtTwo = count->text();
    dialog->findChild<QPushButton*>("cmdApply")->click();
  });
  window_->core().Menu_Click("mnuAddNeighbourhood");
  QCOMPARE(countAtOne, QString("Adds 2 boxes."));
  QCOMPARE(countAtTwo, QString("Adds 6 boxes."));
  QCOMPARE(d.BoxCount(), 7);
  QCOMPARE(window_->menuAction("mnuUndo")->text(), QString("&Undo Add Neighbourhood"));
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
