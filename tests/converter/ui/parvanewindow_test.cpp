// The converter window offscreen: it shows the core's state, and its buttons load and convert a
// file through the core.
#include "converter/ui/parvanewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "converter/parvane.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Unless asked to keep it, the place where an earlier test's window was closed is forgotten
// before the next window opens.
struct PlacementReset {
  explicit PlacementReset(bool keep) {
    if (!keep) OpenQuorvelSettings()->remove("Parvane Window");
  }
};

// The converter window on real settings kept in the test's folder, shown offscreen.
struct ShownWindow : PlacementReset {
  explicit ShownWindow(const QTemporaryDir& dir, bool keepPlacement = false)
      : PlacementReset(keepPlacement) {
    platform.WriteSetting("ParvaneDir", PathFromQt(dir.path()));
    window.closeDelayMs = 0;
    window.show();
  }
  QtPlatform platform;
  Parvane core{platform};
  ParvaneMainWindow window{core, platform};
};

}  // namespace

class ParvaneWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void wrappedTextsAreWholeFromTheStart();
  void loadsAndConvertsThroughTheButtons();
  void longTextsNeitherWidenTheWindowNorAreCut();
  void opensWhereItWasClosed();
  void fitsTheScreenWhateverWasStored();
};

void ParvaneWindowTest::initTestCase() {
  // Qt's own files (the file dialogs' history) go to a test folder, never the user's.
  QStandardPaths::setTestModeEnabled(true);
}

// The first window, before any file is loaded, shows every line of its wrapped texts, and so it
// does after a text grew.
void ParvaneWindowTest::wrappedTextsAreWholeFromTheStart() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  ShownWindow fixture(dir);
  // As the program starts: the window is on screen before the start-up fills its texts.
  QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
  // It opens tall enough for every group, not only its header.
  auto* content = fixture.window.findChild<QWidget*>("content");
  QVERIFY(fixture.window.height() >= content->sizeHint().height());
  fixture.core.Form_Load("");
  fixture.window.Draw();
  auto* html = fixture.window.findChild<QLabel*>("lblHTML");
  for (int round = 0; round < 2; ++round) {
    QCoreApplication::processEvents();
    for (const char* name : {"lblHTML", "Label8"}) {
      auto* label = fixture.window.findChild<QLabel*>(name);
      QVERIFY(label && label->wordWrap());
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), name);
    }
    // The other location text is longer: the window grows with it.
    const QString before = html->text();
    fixture.window.findChild<QAction*>("mnuSaveDlg")->trigger();
    QVERIFY(html->text() != before);
  }
  fixture.window.close();
}

void ParvaneWindowTest::loadsAndConvertsThroughTheButtons() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString step = dir.filePath("part.stp");
  QVERIFY(WriteFile(step,
                    "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=A(#2,\r\n'a<b');\r\n"
                    "#2=B(1);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"));
  ShownWindow fixture(dir);
  Parvane& core = fixture.core;
  ParvaneMainWindow& window = fixture.window;

  // Message boxes are answered as soon as they appear; what the window shows behind them is kept.
  QStringList shown;
  QStringList behind;
  QTimer answer;
  connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->text();
      behind << window.findChild<QLabel*>("Status")->text() + " " +
                    QString::number(window.findChild<QProgressBar*>("barProgress")->value()) +
                    (window.findChild<QPushButton*>("cmdCancel2")->isVisible() ? " cancel" : "");
      box->accept();
    }
  });
  answer.start(20);

  core.Form_Load(PathFromQt(step));
  window.Draw();
  auto* convert = window.findChild<QPushButton*>("cmdConvert");
  QVERIFY(convert);
  QVERIFY(convert->isEnabled());
  QCOMPARE(window.windowTitle(), QString("Parvane - part.stp"));
  QCOMPARE(window.findChild<QLabel*>("lblDateiname")->text(), QString("part.stp (9 lines)"));
  QVERIFY(!window.findChild<QPushButton*>("cmdOeffnen")->isEnabled());

  auto* merge = window.findChild<QCheckBox*>("chkLineFeed");
  auto* comments = window.findChild<QCheckBox*>("chkComments");
  QVERIFY(!comments->isEnabled());
  merge->click();
  QVERIFY(comments->isEnabled());

  convert->click();
  QCOMPARE(shown.size(), 1);
  QVERIFY(shown[0].startsWith("Jeez, that was fast"));
  QCOMPARE(behind, QStringList{"Ready for conversion... 100"});
  QVERIFY(window.findChild<QPushButton*>("cmdOeffnen")->isEnabled());
  QCOMPARE(window.findChild<QLabel*>("Status")->text(), QString("Ready for conversion..."));

  QFile html(step + ".htm");
  QVERIFY(html.open(QIODevice::ReadOnly));
  const QByteArray text = html.readAll();
  QVERIFY(
      text.contains("<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<A HREF='##2'>#2</A>,"
                    "'a&lt;b');<BR>"));
  QVERIFY(QFile::exists(dir.filePath("default.css")));

  // In pages: the option and the number typed beside it go to the conversion.
  auto* pages = window.findChild<QCheckBox*>("chkPages");
  auto* pageSize = window.findChild<QLineEdit*>("txtPageSize");
  QVERIFY(pages && pageSize);
  QCOMPARE(pageSize->text(), QString("50000"));
  QVERIFY(!pageSize->isEnabled());
  pages->click();
  QVERIFY(pageSize->isEnabled());
  pageSize->selectAll();
  QTest::keyClicks(pageSize, "1");
  QCOMPARE(core.window.Text("txtPageSize"), std::string("1"));
  convert->click();
  QCOMPARE(shown.size(), 2);
  QVERIFY(QFile::exists(step + "-1.htm"));
  QVERIFY(QFile::exists(step + "-2.htm"));
  window.close();
}

void ParvaneWindowTest::longTextsNeitherWidenTheWindowNorAreCut() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString name = QString(180, 'n') + ".stp";
  QVERIFY(WriteFile(dir.filePath(name),
                    "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=A(1);\r\nENDSEC;\r\n"
                    "END-ISO-10303-21;\r\n"));
  ShownWindow fixture(dir);
  Parvane& core = fixture.core;
  ParvaneMainWindow& window = fixture.window;
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const int width = window.width();
  QStringList shown;
  QTimer answer;
  connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->text();
      box->accept();
    }
  });
  answer.start(20);

  core.Form_Load(PathFromQt(dir.filePath(name)));
  std::string record = "#1=A(";
  for (int i = 2; i < 60; ++i) record += QString("#%1,").arg(i).toStdString();
  core.window.SetText("lblZeile", record + "#60);");
  std::string where;
  for (int i = 0; i < 40; ++i) where += "wrapped words ";
  core.window.SetText("lblHTML", where);
  window.Draw();
  QCoreApplication::processEvents();

  QCOMPARE(shown, QStringList());
  QCOMPARE(window.width(), width);
  auto* file = window.findChild<QLabel*>("lblDateiname");
  QVERIFY(file->text().startsWith(name));
  QVERIFY(file->width() < file->fontMetrics().horizontalAdvance(file->text()));
  auto* line = window.findChild<QLabel*>("lblZeile");
  QCOMPARE(line->text(), TextToQt(record + "#60);"));
  QVERIFY(line->height() < 2 * line->fontMetrics().height());

  // At its narrowest the window still gives the wrapped text every line it needs.
  auto* html = window.findChild<QLabel*>("lblHTML");
  window.resize(window.minimumSizeHint().width(), window.height());
  QTest::qWait(50);
  QVERIFY(window.width() < width);
  QVERIFY(html->height() >= html->heightForWidth(html->width()));
  window.close();
}

// The window opens where and as large as it was when it was closed.
void ParvaneWindowTest::opensWhereItWasClosed() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QRect closedAt;
  {
    ShownWindow first(dir);
    QVERIFY(QTest::qWaitForWindowExposed(&first.window));
    first.window.setGeometry(first.window.x() + 30, first.window.y() + 20,
                             first.window.width() + 90, first.window.height() + 40);
    closedAt = first.window.geometry();
    first.window.close();
  }
  ShownWindow second(dir, true);
  QVERIFY(QTest::qWaitForWindowExposed(&second.window));
  QCOMPARE(second.window.geometry(), closedAt);
  second.window.close();
}

// A place stored on a larger screen, or off this one, is moved and shrunk onto the screen; the
// window keeps every line of its texts, scrolling where the screen is too low for them.
void ParvaneWindowTest::fitsTheScreenWhateverWasStored() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  for (const char* stored : {"-900,-600,3000,2000,Normal", "5000,4000,700,500,Normal"}) {
    OpenQuorvelSettings()->setValue("Parvane Window", stored);
    ShownWindow fixture(dir, true);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QCoreApplication::processEvents();
    const QRect screen = fixture.window.screen()->availableGeometry();
    QVERIFY2(screen.contains(fixture.window.frameGeometry()), stored);
    QVERIFY(fixture.window.minimumSize().height() <= screen.height());
    auto* html = fixture.window.findChild<QLabel*>("lblHTML");
    QVERIFY(html->height() >= html->heightForWidth(html->width()));
    fixture.window.close();
  }
}

}  // namespace quorvel

QTEST_MAIN(quorvel::ParvaneWindowTest)
#include "parvanewindow_test.moc"
