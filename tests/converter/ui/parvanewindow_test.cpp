// The converter window offscreen: it shows the core's state, and its buttons load and convert a
// file through the core.
#include "converter/ui/parvanewindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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

// The converter window on real settings kept in the test's folder, shown offscreen.
struct ShownWindow {
  explicit ShownWindow(const QTemporaryDir& dir) {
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
  void loadsAndConvertsThroughTheButtons();
  void longTextsNeitherWidenTheWindowNorAreCut();
};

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

  // Message boxes are answered as soon as they appear.
  QStringList shown;
  QTimer answer;
  connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->text();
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
  QVERIFY(window.findChild<QPushButton*>("cmdOeffnen")->isEnabled());
  QCOMPARE(window.findChild<QLabel*>("Status")->text(), QString("Ready for conversion..."));

  QFile html(step + ".htm");
  QVERIFY(html.open(QIODevice::ReadOnly));
  const QByteArray text = html.readAll();
  QVERIFY(
      text.contains("<A NAME='#1'>#1=<FONT CLASS='entity'>A</FONT>(<A HREF='##2'>#2</A>,"
                    "'a&lt;b');<BR>"));
  QVERIFY(QFile::exists(dir.filePath("default.css")));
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

}  // namespace quorvel

QTEST_MAIN(quorvel::ParvaneWindowTest)
#include "parvanewindow_test.moc"
