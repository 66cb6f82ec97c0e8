// Printing, snapshots and export through the real windows and Qt's devices, offscreen: a page
// printed to a PDF file from the preview, the clipboard's picture read back, and the three
// export formats written for a saved diagram.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <cerrno>
#include <functional>

#include "diagram/ui/diagrampanel.h"
#include "model/stepparser.h"
#include "output/outputareas.h"
#include "output/ui/diagramrender.h"
#include "output/ui/qtoutputdevices.h"
#include "part21/stepfileloader.h"
#include "platform/headlessplatform.h"
#include "platform/replacingfile.h"
#include "shell/exportcommand.h"
#include "shell/ui/mainwindow.h"

using namespace quorvel;

namespace {

// Writes a small Part 21 file in which #1 refers to #2 and #2 to #3, enough for three boxes and
// two links. The QFile closes when the function returns, so the caller can open the path at once.
QString WriteStepFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('bracket'),'2;1');\r\n"
      "FILE_NAME('bracket.stp','2026-03-06',('a'),('b'),'c','d','');\r\n"
      "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\r\nENDSEC;\r\nDATA;\r\n"
      "#1=PRODUCT('P1','bracket','',(#2));\r\n#2=PRODUCT_CONTEXT('',#3,'mechanical');\r\n"
      "#3=APPLICATION_CONTEXT('design');\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
  return path;
}

// The text pdftotext reads from a PDF file.
QString PdfText(const QString& path) {
  const QString tool = QStandardPaths::findExecutable("pdftotext");
  // The hint comes back as the text, so the check that looks for a word fails and prints it.
  if (tool.isEmpty()) return "(pdftotext is missing: install poppler-utils)";
  QProcess run;
  // "-" sends the text to standard output, and "-layout" keeps words roughly where they stand on
  // the page.
  run.start(tool, {"-layout", path, "-"});
  run.waitForFinished(20000);
  return QString::fromUtf8(run.readAllStandardOutput());
}

}  // namespace

// Runs the real main window. Every test gets a new platform and window from init(), while the
// temporary directory, the settings directory and the dialog timer last for the whole run.
class OutputWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void printsThePageFromThePreviewToPdf();
  void previewFollowsTheOrientation();
  void snapshotsReachTheClipboard();
  void exportWritesEveryFormat();
  void exportOnAFullDiskKeepsTheOldFile();
  void svgOfControlCharactersIsWellFormed();

 private:
  // Message boxes are answered and remembered; the hook sees every other modal window.
  void AnswerDialogs();
  // Opens, parses and places the three instances of the test file.
  void PlaceDiagram();
  // Asked for anew each time, because the window is rebuilt between tests.
  QWidget* Surface() const { return window_->diagramPanel()->surface(); }

  // Shared by all tests, so files written by one are still there for the next.
  QTemporaryDir dir_;
  QStringList messages_;
  // Called again on each timer tick as long as the window stays open, so a hook has to cope with
  // repeated calls.
  std::function<void(QWidget*)> onModal_;
  QTimer dialogTimer_;
  // Declared before the window, which is built on a reference to it, so that the window is
  // destroyed first.
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainWindow> window_;
};

void OutputWindowTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  // A directory given from outside is kept; otherwise the settings go into the temporary
  // directory.
  if (qgetenv("QUORVEL_SETTINGS_DIR").isEmpty())
    qputenv("QUORVEL_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
  // A modal window blocks the test function but runs its own event loop, in which this timer still
  // fires. That is how a dialog gets answered while the command that opened it has not yet
  // returned.
  connect(&dialogTimer_, &QTimer::timeout, this, &OutputWindowTest::AnswerDialogs);
  dialogTimer_.start(20);
}

void OutputWindowTest::init() {
  // Removed before the window is built, so that settings saved by an earlier test do not reach
  // this one.
  QFile::remove(QString::fromLocal8Bit(qgetenv("QUORVEL_SETTINGS_DIR")) + "/Quorvel.ini");
  messages_.clear();
  // An earlier hook may hold references to locals of a test that has ended, so it must be gone
  // before a window can open.
  onModal_ = nullptr;
  platform_ = std::make_unique<QtPlatform>();
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->Start(QString());
  window_->resize(1000, 700);
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void OutputWindowTest::cleanup() {
  // The window goes first because it uses the platform.
  window_.reset();
  platform_.reset();
}

// Accepts a message box after noting its text; another modal window goes to the hook. Without a
// hook such a window stays open and its command does not return.
void OutputWindowTest::AnswerDialogs() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    messages_ << box->text();
    box->accept();
  } else if (modal && onModal_) {
    onModal_(modal);
  }
}

void OutputWindowTest::PlaceDiagram() {
  frmHaupt& core = window_->core();
  // Opens and parses through the core, which spares the file dialog.
  OpenStepFile(core.session, PathFromQt(WriteStepFile(dir_.filePath("bracket.stp"))));
  ParseStepFile(core.session);
  QVERIFY(core.session.tableComplete);
  ListState& list = core.window.lists["cmbEntityWahl"];
  const double places[][2] = {{600, 600}, {4500, 600}, {2400, 3000}};
  for (int i = 0; i < 3; ++i) {
    list.selected = 0;  // the list offers the next instance not yet placed first
    // The place has to be set before AddItemToDiagram, which puts the selected instance there.
    core.diagram.PlacePointX = places[i][0];
    core.diagram.PlacePointY = places[i][1];
    core.diagram.AddItemToDiagram();
  }
  QCOMPARE(core.diagram.BoxCount(), 3);
  // One link from #1 to #2 and one from #2 to #3.
  QVERIFY(core.diagram.LinkCount() >= 2);
  core.diagram.MachMaFrisch();
  window_->Redraw();
  // Lets the tests compare messages_ with exactly what their own command says.
  messages_.clear();
}

void OutputWindowTest::printsThePageFromThePreviewToPdf() {
  PlaceDiagram();
  frmHaupt& core = window_->core();
  // Without this the printer dialog would open first, and the hook below answers nothing but the
  // preview.
  core.settings.AlwaysDefaultPrinter = true;
  core.session.header.CurrentFileName = "bracket.stp";
  QPrinter& printer = window_->outputDevices().printer();
  // Output to a PDF file needs no installed printer. It is set on the window's own printer object,
  // the one the command prints with.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir_.filePath("page.pdf");
  printer.setOutputFileName(pdf);

  // "&Print" on the first showing (Enter, acted on when released), Escape on the second.
  int showings = 0;
  QString caption;
  onModal_ = [&](QWidget* modal) {
    auto* preview = qobject_cast<frmPreview*>(modal);
    // Ticks that find another window, or a preview that is hidden at the moment, are not counted
    // as showings.
    if (!preview || !preview->isVisible()) return;
    ++showings;
    caption = preview->windowTitle();
    const Qt::Key key = showings == 1 ? Qt::Key_Return : Qt::Key_Escape;
    QTest::keyPress(preview, key);
    QVERIFY(preview->isVisible());  // nothing happens before the release
    QTest::keyRelease(preview, key);
  };
  // Returns only when the preview has been closed, so the hook has done all its work by the next
  // line.
  window_->toolbarAction("PrintDiagram")->trigger();
  QCOMPARE(showings, 2);
  QVERIFY(messages_.isEmpty());
  QVERIFY(caption.startsWith("Print Preview ["));
  QVERIFY(!window_->outputDevices().preview());  // unloaded when the command ends

  QVERIFY(QFile::exists(pdf));
  // Header, footer and a box are looked for as text, so the page must hold real characters and not
  // just a picture of them.
  const QString text = PdfText(pdf);
  QVERIFY2(text.contains("Trellith from bracket.stp"), qPrintable(text));
  QVERIFY2(text.contains("Printed "), qPrintable(text));
  QVERIFY2(text.contains("PRODUCT"), qPrintable(text));
}

void OutputWindowTest::previewFollowsTheOrientation() {
  PlaceDiagram();
  QtOutputDevices& devices = window_->outputDevices();
  PageContent page;
  page.list = window_->core().diagram.Display();
  page.viewport = {0, 0, 6000, 4000};
  page.header = "Trellith from bracket.stp";
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    // Set before the preview opens, because its picture takes its shape from the printer's
    // orientation.
    devices.printer().setPageOrientation(orientation);
    devices.OpenPreview(page);
    const frmPreview* preview = devices.preview();
    const QWidget* picture = preview->findChild<QWidget*>("Picture1");
    // Height over width: about 1.414 upright and 0.707 across. The tolerance of 0.02 covers
    // rounding to whole pixels.
    const double ratio = double(picture->height()) / picture->width();
    if (orientation == QPageLayout::Portrait)
      QVERIFY(std::abs(ratio - std::sqrt(2.0)) < 0.02);
    else
      QVERIFY(std::abs(ratio - 1 / std::sqrt(2.0)) < 0.02);
    // The page, stretched onto the picture: the header rule 350 twips down, across the middle.
    const QImage& image = preview->Picture();
    // The picture is held in device pixels, so on a screen with ratio 2 it has twice the widget's
    // width and height.
    QCOMPARE(image.size(), picture->size() * preview->devicePixelRatioF());
    // Twips down the page become rows of the picture. With a page of 16000 twips and a picture 600
    // rows high, 350 * 600 / 16000 gives row 13.
    const int rule = qRound(350 * image.height() / devices.PageTwips().height());
    int darkest = 255;
    // Scaling can shift or blur a thin rule, so the darkest of five rows counts.
    for (int y = std::max(0, rule - 2); y <= rule + 2; ++y)
      darkest = std::min(darkest, qGray(image.pixel(image.width() / 2, y)));
    QVERIFY2(darkest < 128, qPrintable(QString::number(darkest)));
    // White paper a little below shows that the dark row was a line and not a filled area.
    QCOMPARE(image.pixelColor(image.width() / 2, rule + 12), QColor(Qt::white));
    devices.ClosePreview();
  }
}

void OutputWindowTest::snapshotsReachTheClipboard() {
  PlaceDiagram();
  frmHaupt& core = window_->core();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Makes sure that the picture read below was put there by this test.
  clipboard->clear();

  // The whole viewport, the active box without its highlight.
  core.settings.ScreenshotFullscreen = true;
  // Makes the first box active, so there is a highlight that the copy has to leave out.
  core.diagram.txtEntity_GotFocus(1);
  window_->toolbarAction("Snapshot")->trigger();
  QCOMPARE(messages_, QStringList{"Trellith copied to Clipboard"});
  QImage image = clipboard->image();
  const double tpp = platform_->TwipsPerPixelX();
  const DiagramViewport& v = core.diagram.View;
  const double ratio = window_->devicePixelRatioF();
  // Twips become window pixels and then device pixels: 9000 twips at 15 per pixel and ratio 2 give
  // 1200.
  QCOMPARE(image.width(), qRound(v.FensterWidth / tpp * ratio));
  QCOMPARE(image.height(), qRound(v.FensterHeight / tpp * ratio));
  // The frame of the first box is drawn where the display list puts it; inside it the text's
  // background is white, not the highlight.
  const DiagramBox& box = core.diagram.Box(1);
  bool frameFound = false;
  for (const DisplayItem& item : core.diagram.Display().items) {
    if (item.kind != DrawKind::Rect) continue;
    // Looks at the middle of the rectangle's left edge. One black hit is enough, since not every
    // rectangle in the list has to be a box frame.
    const QColor c =
        image.pixelColor(int(item.x1 / tpp * ratio), int((item.y1 + item.y2) / 2 / tpp * ratio));
    frameFound = frameFound || c == QColor(Qt::black);
  }
  QVERIFY(frameFound);
  // 30 twips in from the lower right corner, two pixels at 15 twips each, is inside the frame and
  // shows the fill.
  QCOMPARE(image.pixelColor(int((box.Left + box.Width - 30) / tpp * ratio),
                            int((box.Top + box.Height - 30) / tpp * ratio)),
           QColor(Qt::white));

  // An area dragged with the mouse: one pixel less on every side.
  core.settings.ScreenshotFullscreen = false;
  messages_.clear();
  // Returns while the selection is still open; the copy follows when the mouse is released.
  window_->toolbarAction("Snapshot")->trigger();
  QCOMPARE(window_->statusPanel("Status")->text(),
           QString("Define area to be copied to clipboard"));
  QVERIFY(!window_->menuAction("mnuFile")->isEnabled());
  QCOMPARE(Surface()->cursor().shape(), Qt::CrossCursor);
  // Dragged up and to the left, from (250, 150) to (50, 40). The band is 200 by 110 pixels, and
  // without its edge 198 by 108 remain.
  QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
  QTest::mouseMove(Surface(), QPoint(150, 120));
  QTest::mouseMove(Surface(), QPoint(50, 40));
  QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
  QCOMPARE(messages_, QStringList{"Trellith copied to Clipboard"});
  image = clipboard->image();
  QCOMPARE(image.width(), qRound(198 * ratio));
  QCOMPARE(image.height(), qRound(108 * ratio));
  QVERIFY(window_->menuAction("mnuFile")->isEnabled());
  QVERIFY(Surface()->cursor().shape() != Qt::CrossCursor);
}

void OutputWindowTest::exportWritesEveryFormat() {
  PlaceDiagram();
  frmHaupt& core = window_->core();
  const QString trl = dir_.filePath("bracket.trl");
  // The export command below reads the diagram from this file and not from the open window, so the
  // file has to be written first.
  QVERIFY(core.diagramFile.WriteDiagramFile(PathFromQt(trl)));

  QtPlatform platform;
  ExportFileWriter writer;
  for (const char* name : {"d.svg", "d.pdf", "d.png", "d@2x.png"}) {
    const QString out = dir_.filePath(name);
    QCOMPARE(ExportCommand(platform, writer, PathFromQt(trl), PathFromQt(out)), 0);
    QVERIFY2(QFile::exists(out), name);
  }
  QFile svg(dir_.filePath("d.svg"));
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  QVERIFY(drawing.contains("<text"));
  QVERIFY(drawing.contains("PRODUCT"));
  // Either element will do for the lines.
  QVERIFY(drawing.contains("<path") || drawing.contains("<polyline"));
  QVERIFY2(PdfText(dir_.filePath("d.pdf")).contains("PRODUCT"),
           qPrintable(PdfText(dir_.filePath("d.pdf"))));
  const QImage png(dir_.filePath("d.png")), png2(dir_.filePath("d@2x.png"));
  QVERIFY(!png.isNull());
  QCOMPARE(png2.width(), png.width() * 2);

  // No directory to write into: a failure, and nothing left behind.
  const QString nowhere = dir_.filePath("missing/d.svg");
  QCOMPARE(ExportCommand(platform, writer, PathFromQt(trl), PathFromQt(nowhere)), 1);
  QVERIFY(!QFile::exists(nowhere));
  // A diagram file that does not exist fails in the same way, before an output file appears.
  QCOMPARE(ExportCommand(platform, writer, PathFromQt(dir_.filePath("none.trl")),
                         PathFromQt(dir_.filePath("e.svg"))),
           1);
  QVERIFY(!QFile::exists(dir_.filePath("e.svg")));
}

// The disk fills while the file is written, or while it is flushed or closed: the export fails,
// says so, and the old file stays with nothing beside it.
void OutputWindowTest::exportOnAFullDiskKeepsTheOldFile() {
  PlaceDiagram();
  frmHaupt& core = window_->core();
  const QString trl = dir_.filePath("bracket.trl");
  QVERIFY(core.diagramFile.WriteDiagramFile(PathFromQt(trl)));
  const FileCalls& system = SystemFileCalls();
  // Fails at the first write by reporting no items written, as a full disk does; flush, sync and
  // close stay the real ones.
  const FileCalls fullOnWrite{[](const void*, std::size_t, std::FILE*) -> std::size_t {
                                errno = ENOSPC;
                                return 0;
                              },
                              system.flush, system.sync, system.close};
  // Writing works and the failure comes at the very end. The file is really closed first, so no
  // handle is lost, and errno is set afterwards because fclose may change it.
  const FileCalls fullOnClose{system.write, system.flush, system.sync, [](std::FILE* file) {
                                std::fclose(file);
                                errno = ENOSPC;
                                return EOF;
                              }};
  // Keeps the last message, so the text can be compared without a dialog.
  HeadlessPlatform platform;
  platform.quiet = true;
  ExportFileWriter writer;
  for (const FileCalls* calls : {&fullOnWrite, &fullOnClose}) {
    for (const char* name : {"d.svg", "d.pdf", "d.png"}) {
      // A new directory for each case, so that the listing at the end shows what this export alone
      // left.
      QTemporaryDir out;
      const QString target = out.filePath(name);
      QFile old(target);
      QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
      // The old content has to be on disk before the export tries to replace it.
      old.close();
      // The failing calls apply until the end of this pass.
      ScopedFileCalls fullDisk(*calls);
      QCOMPARE(ExportCommand(platform, writer, PathFromQt(trl), PathFromQt(target)), 1);
      QCOMPARE(QString::fromStdString(platform.lastMessage),
               "The diagram could not be exported to " + target + ": No space left on device");
      QFile kept(target);
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), QByteArray("old"));
      // The old file is the only one, so no half-written file remains beside it.
      QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{name});
    }
  }
}

// Box texts and font names hold what the Part 21 file held, control characters too; the SVG
// drawing holds only what XML allows and reads as well-formed XML.
void OutputWindowTest::svgOfControlCharactersIsWellFormed() {
  PlaceDiagram();
  frmHaupt& core = window_->core();
  // The literal is split because D and C are hex digits: "\x01DU" would be read as a longer
  // escape. The last three escapes are U+FFFF in UTF-8, which XML does not allow, while <, & and >
  // are allowed once escaped.
  core.diagram.Box(1).Text =
      "#1=PRO\x01"
      "DU\x1b"
      "CT <&> \xEF\xBF\xBF end";
  // The quotation mark would end an attribute value if it were written unescaped.
  core.settings.FontEntity.Name = "Ari\x02\"al";
  const QString path = dir_.filePath("control.svg");
  QVERIFY(core.output.ExportDiagram(PathFromQt(path)));
  QFile svg(path);
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  QXmlStreamReader xml(drawing);
  QString texts;
  // Reading also stops at an error, which the check after the loop then reports. The reader turns
  // escaped characters back, so texts holds plain <&>.
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::Characters) texts += xml.text();
  }
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  // The box's lines, wherever it broke them, hold the text with each character XML does not
  // allow replaced.
  texts.remove(QRegularExpression("\\s"));
  // The two control characters and U+FFFF have each become a question mark. The spaces are missing
  // because all white space was removed above.
  QVERIFY2(texts.contains("#1=PRO?DU?CT<&>?end"), qPrintable(texts));
  QVERIFY(!texts.contains(QChar(0xFFFF)));
}

QTEST_MAIN(OutputWindowTest)
#include "outputwindow_test.moc"
