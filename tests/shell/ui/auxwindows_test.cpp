// The auxiliary windows on the screen: the splash's status line and its own closing, the tip
// window's next tip and start-up switch, the file information labels, the about window's keys
// and links, and the diagnostic window on Ctrl+Alt+T.
#include "shell/ui/auxwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qtplatform.h"
#include "shell/frmhaupt.h"
#include "shell/ui/mainwindow.h"

using namespace quorvel;

// Qt Test calls the private slots by itself: initTestCase once, then init and cleanup around each
// test, so no test sees the windows of another.
class AuxWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void splashShowsStatusAndClosesItself();
  void tipWindowNextTipAndStartupSwitch();
  void fileInformationShowsTheHeader();
  void fileInformationStatisticsTab();
  void aboutClosesOnEnterRelease();
  void diagnosticWindowOnCtrlAltT();

 private:
  // Holds the settings only when QUORVEL_SETTINGS_DIR is not already set.
  QTemporaryDir dir_;
  // Declared before window_, which is built on a reference to it, so that it is also destroyed
  // after the window.
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainWindow> window_;
};

// Must run before the first platform exists, since init reads the settings folder from the
// environment variable. A folder given from outside is kept.
void AuxWindowsTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  if (qgetenv("QUORVEL_SETTINGS_DIR").isEmpty())
    qputenv("QUORVEL_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
}

// Without the old settings file each test begins as a first start, which the tip window test
// depends on.
void AuxWindowsTest::init() {
  QFile::remove(QString::fromLocal8Bit(qgetenv("QUORVEL_SETTINGS_DIR")) + "/Quorvel.ini");
  platform_ = std::make_unique<QtPlatform>();
  window_ = std::make_unique<MainWindow>(*platform_);
}

// The window goes first because it was built on the platform.
void AuxWindowsTest::cleanup() {
  window_.reset();
  platform_.reset();
}

void AuxWindowsTest::splashShowsStatusAndClosesItself() {
  AuxWindows& aux = window_->auxWindows();
  aux.SplashStatus("Loading label database...", -1);
  QVERIFY(aux.splash());
  // The second call updates the splash that is already up. The colour has red in its low byte, so
  // 255 is 0x0000FF and appears as QColor(255, 0, 0).
  aux.SplashStatus("Problems during Startup.", 255);
  auto* status = aux.splash()->findChild<QLabel*>("lblFortschritt");
  QCOMPARE(status->text(), QString("Problems during Startup."));
  QCOMPARE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  QCOMPARE(aux.splash()->findChild<QLabel*>("Label2")->text(), QString("Version 1.2 Revision 07"));
  // Nothing here closes the splash: the wait runs the event loop for up to four seconds until the
  // pointer turns null.
  QTRY_VERIFY_WITH_TIMEOUT(!aux.splash(), 4000);
}

void AuxWindowsTest::tipWindowNextTipAndStartupSwitch() {
  // The first start writes the missing "ShowTips" as "True": the tip window comes up.
  window_->Start(QString());
  AuxWindows& aux = window_->auxWindows();
  QTRY_VERIFY(aux.tip());
  frmTip* tip = aux.tip();
  auto* text = tip->findChild<QLabel*>("lblTipText");
  // Each Return must leave the label showing what the core regards as the current tip, so window
  // and core cannot drift apart.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(tip, Qt::Key_Return);
    QCOMPARE(text->text(), TextToQt(tip->core().DisplayCurrentTip()));
    QVERIFY(!text->text().isEmpty());
  }
  auto* chk = tip->findChild<QCheckBox*>("chkLoadTipsAtStartup");
  QVERIFY(chk->isChecked());
  // The setting is read while the tip window is still open: the click itself stores it, not the
  // closing.
  chk->click();
  QCOMPARE(QString::fromStdString(platform_->ReadSetting("ShowTips").value_or("")),
           QString("False"));
  QTest::keyClick(tip, Qt::Key_Escape);
  QTRY_VERIFY(!aux.tip());

  // The next start shows no tip.
  window_.reset();
  // The same platform is reused and init does not run in between, so the stored "False" is what
  // this start finds.
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->Start(QString());
  // An absence cannot be polled for, so the event loop gets a fixed time in which a tip window
  // could appear.
  QTest::qWait(50);
  QVERIFY(!window_->auxWindows().tip());
}

void AuxWindowsTest::fileInformationShowsTheHeader() {
  HeaderFields& h = window_->core().session.header;
  h.CurrentFileName = "bracket.stp";
  h.Author = "A. Engineer with a rather long name that is cut in the window";
  h.FileSchema = "AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }";
  bool seen = false;
  // Queued before the button click, because the click returns only after the modal window has
  // closed. The checks run inside that window's event loop, and Escape then lets the click return.
  QTimer::singleShot(0, this, [&] {
    auto* info = qobject_cast<frmFileInfo*>(QApplication::activeModalWidget());
    QVERIFY(info);
    QCOMPARE(info->windowTitle(), QString("Trellith - File Information"));
    QCOMPARE(info->findChild<QLabel*>("lblCurrent")->text(), QString("bracket.stp"));
    // The label may cut a long name, so the whole text is looked for in the tool tip.
    QCOMPARE(info->findChild<QLabel*>("lblAuthor")->toolTip(), TextToQt(h.Author));
    // The schema is split at the brace: the name keeps its trailing space and the identifier keeps
    // its braces.
    QCOMPARE(info->findChild<QLabel*>("lblSchema")->text(), QString("AUTOMOTIVE_DESIGN "));
    QCOMPARE(info->findChild<QLabel*>("lblOID")->text(), QString("{ 1 0 10303 214 1 1 1 1 }"));
    // Set after the checks, since a failed one leaves only the lambda; true means that all of them
    // passed.
    seen = true;
    QTest::keyClick(info, Qt::Key_Escape);
  });
  window_->core().Toolbar_ButtonClick("FileInfo");
  QVERIFY(seen);
}

// The second tab shows the figures, the types sortable by each column (most instances first at
// the start) and the lists; before a parse it says that the file needs one.
void AuxWindowsTest::fileInformationStatisticsTab() {
  HeaderFields header;
  FileStatistics stats;
  stats.instances = 6;
  stats.references = 4;
  stats.roots = 3;
  stats.types = {
      {"PRODUCT", 10, false}, {"A,B", 9, true}, {"CONTEXT", 1, false}};  // 10 > 9: numbers
  // Listed in another order than the types and without PRODUCT, so root counts have to be matched
  // by name and a missing type has to show 0.
  stats.rootTypes = {{"CONTEXT", 1, false}, {"A,B", 2, true}};
  stats.dangling = {{"#9", 1, {"#1"}}};
  stats.danglingReferences = 1;
  stats.largest = {{"#1", "PRODUCT", 40}};
  // The statistics are passed by pointer; null stands for a file that has not been parsed, as in
  // the second window below.
  frmFileInfo info(header, true, &stats, nullptr);
  auto* tabs = info.findChild<QTabWidget*>("tabFileInfo");
  QVERIFY(tabs);
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(1), QString("Statistics"));
  QCOMPARE(info.findChild<QLabel*>("lblStatistic0")->text(), QString("6"));
  QCOMPARE(info.findChild<QLabel*>("lblStatistic3")->text(), QString("1"));
  auto* grid = info.findChild<QTableWidget*>("grdTypes");
  QCOMPARE(grid->rowCount(), 3);
  // Reads the cells in their present row order, so the result follows each sort.
  auto column = [grid](int c) {
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r) values << grid->item(r, c)->text();
    return values;
  };
  // As text, "9" would come before "10" in descending order and put A,B first; as numbers, 10, 9,
  // 1 puts PRODUCT first.
  QCOMPARE(column(0), (QStringList{"PRODUCT", "A,B", "CONTEXT"}));
  QCOMPARE(column(2), (QStringList{"0", "2", "1"}));
  grid->sortByColumn(0, Qt::AscendingOrder);
  QCOMPARE(column(0), (QStringList{"A,B", "CONTEXT", "PRODUCT"}));
  // The root counts 2, 1, 0 belong to A,B, CONTEXT and PRODUCT in that order.
  grid->sortByColumn(2, Qt::DescendingOrder);
  QCOMPARE(column(0), (QStringList{"A,B", "CONTEXT", "PRODUCT"}));
  QVERIFY(
      info.findChild<QPlainTextEdit*>("txtStatisticsLists")->toPlainText().contains("#9: 1, #1"));

  frmFileInfo unparsed(header, true, nullptr, nullptr);
  QCOMPARE(unparsed.findChild<QLabel*>("lblStatisticsNeedParse")->text(),
           QString("Parse the file to see its statistics."));
  QVERIFY(!unparsed.findChild<QTableWidget*>("grdTypes"));
}

void AuxWindowsTest::aboutClosesOnEnterRelease() {
  // The call returns with the window still open, so unlike the file information it can be examined
  // directly, without a timer.
  window_->core().Menu_Click("mnuAbout");
  frmAbout* about = window_->auxWindows().about();
  QVERIFY(about);
  QCOMPARE(about->windowTitle(), QString("About Trellith"));
  QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QString("Version 1.2"));
  window_->core().Menu_Click("mnuAbout");  // one window, brought to the front
  QCOMPARE(window_->findChildren<frmAbout*>().size(), 1);
  // The press alone must leave the window open; only the release closes it. The pointer may turn
  // null later, hence the wait at the end.
  QTest::keyPress(about, Qt::Key_Return);
  QVERIFY(about->isVisible());
  QTest::keyRelease(about, Qt::Key_Return);
  QTRY_VERIFY(!window_->auxWindows().about());
}

void AuxWindowsTest::diagnosticWindowOnCtrlAltT() {
  window_->Start(QString());
  window_->core().diagram.NeuesLabel("free");
  // The active item is a label only while ActiveIsBox is false. This state is set before the key
  // arrives, because the window's text is expected to report it.
  window_->core().diagram.ActiveIsBox = false;
  window_->core().diagram.ActiveLabel = 1;
  // 84 is the key code of T, and 6 combines the bits for Ctrl (2) and Alt (4).
  window_->core().Form_KeyUp(84, 6);
  frmSecret* secret = window_->auxWindows().secret();
  QVERIFY(secret);
  QCOMPARE(secret->windowTitle(), QString("You shouldn't be here"));
  const QString text = secret->findChild<QPlainTextEdit*>("txtSecret")->toPlainText();
  // The whole text is handed over as the failure message, so a mismatch shows what the window
  // really said.
  QVERIFY2(text.startsWith("Trellith 1.2 Revision 07"), qPrintable(text));
  QVERIFY2(text.contains("Active item: Label #1"), qPrintable(text));
  QVERIFY2(text.contains(", Version "), qPrintable(text));
  QTest::keyClick(secret, Qt::Key_Escape);
  QTRY_VERIFY(!window_->auxWindows().secret());
}

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AuxWindowsTest)
#include "auxwindows_test.moc"
