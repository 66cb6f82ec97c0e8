// The diagram in the main window, offscreen: instances placed by double-click are painted from
// the display list (frames, boxes, pointers), the scroll bars follow the extent, and the graphic
// settings dialog changes the diagram only when applied.
#include "diagram/ui/diagrampanel.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "diagram/ui/displaylistpainter.h"
#include "diagram/ui/frmadvanced.h"
#include "shell/ui/mainwindow.h"

using namespace quorvel;

class DiagramPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void doubleClickPlacesAndPaints();
  void advancedSettingsApplyOrCancel();
  void dragMenuAndDelete();
  void menuKeysOpenTheActiveItemsMenu();
  void boxTextsReadAsTheEntityName();
  void zoomHitsAndDrags();
  void zoomCommandsAndWheel();

 private:
  void Place(QPoint at);
  QImage Surface() { return window_->diagramPanel()->surface()->grab().toImage(); }
  QRect Pixels(const ItemRect& r) const {
    const double tpp = platform_->TwipsPerPixelX();
    return QRect(qRound(r.Left / tpp), qRound(r.Top / tpp), qRound(r.Width / tpp),
                 qRound(r.Height / tpp));
  }

  QTemporaryDir dir_;
  QString file_;
  QTimer dialogTimer_;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainWindow> window_;
};

void DiagramPanelTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  if (qgetenv("QUORVEL_SETTINGS_DIR").isEmpty())
    qputenv("QUORVEL_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
  file_ = dir_.filePath("chain.stp");
  QFile f(file_);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('c');\r\nENDSEC;\r\nDATA;\r\n"
      "#1=CARTESIAN_POINT('',(0.,0.,0.));\r\n#2=VERTEX_POINT('',#1);\r\n"
      "#3=EDGE_CURVE('',#2,#2,$,.T.);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
  f.close();
  // Message boxes (the parse report) are answered as soon as they show.
  connect(&dialogTimer_, &QTimer::timeout, this, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  dialogTimer_.start(20);
}

void DiagramPanelTest::init() {
  platform_ = std::make_unique<QtPlatform>();
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->resize(1000, 700);
  window_->Start(file_);
  QVERIFY(window_->isVisible());
  window_->toolbarAction("ParseFile")->trigger();
  QCOMPARE(window_->core().session.table.InstanceCount, 3);
}

void DiagramPanelTest::cleanup() {
  window_.reset();
  platform_.reset();
}

void DiagramPanelTest::Place(QPoint at) {
  QTest::mouseDClick(window_->diagramPanel()->surface(), Qt::LeftButton, Qt::NoModifier, at);
}

void DiagramPanelTest::doubleClickPlacesAndPaints() {
  const Diagram& d = window_->core().diagram;
  Place(QPoint(40, 20));   // #1
  Place(QPoint(60, 160));  // #2, which refers to #1
  QCOMPARE(d.BoxCount(), 2);
  QCOMPARE(d.LinkCount(), 1);
  QCOMPARE(d.Box(2).Text, std::string("#2=VERTEX_ POINT"));
  QCOMPARE(window_->statusPanel("Position")->text(), QString("X:60  Y:160  W:%1  H:%2")
                                                         .arg(qRound(d.Box(2).Width / 15.0))
                                                         .arg(qRound(d.Box(2).Height / 15.0)));

  const QImage image = Surface();
  const QRgb black = qRgb(0, 0, 0);
  // The frame runs one pixel outside the instance box.
  const QRect box1 = Pixels(d.Box(1));
  QCOMPARE(image.pixel(box1.left() - 1, box1.center().y()), black);
  // The active box has the active colour, the other one the background.
  QCOMPARE(image.pixel(box1.right() - 1, box1.center().y()), qRgb(255, 255, 255));
  const QRect box2 = Pixels(d.Box(2));
  QCOMPARE(image.pixel(box2.right() - 1, box2.center().y()), qRgb(255, 255, 192));
  // The pointer below box 1 is a hollow circle: dark ring, light centre.
  const QRect pointer = Pixels(d.Link(1).Pointer);
  QVERIFY(pointer.top() > box1.bottom());
  int dark = 0;
  for (int y = pointer.top(); y <= pointer.bottom(); ++y)
    for (int x = pointer.left(); x <= pointer.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  QVERIFY2(dark >= 8, qPrintable(QString::number(dark)));
  QVERIFY(qGray(image.pixel(pointer.center())) > 200);

  // A box placed beyond the right edge brings the horizontal bar and the navigator.
  QVERIFY(!window_->diagramPanel()->horizontalBar()->isVisible());
  window_->core().diagram.PlacePointX = 30000;
  window_->core().diagram.AddItemToDiagram();
  window_->Redraw();
  QVERIFY(window_->diagramPanel()->horizontalBar()->isVisible());
  QVERIFY(window_->diagramPanel()->navigator()->isVisible());
}

void DiagramPanelTest::advancedSettingsApplyOrCancel() {
  GraphicSettings& g = window_->core().diagram.Graphics;
  auto answer = [](const char* button, int pointerPixels) {
    QTimer::singleShot(50, [=] {
      auto* dialog = qobject_cast<frmAdvanced*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QSlider*>("sldFootSize")->setValue(pointerPixels);
      dialog->findChild<QPushButton*>(button)->click();
    });
  };
  answer("cmdCancel", 8);
  window_->menuAction("mnuAdvanced")->trigger();
  QCOMPARE(g.PointerSize, 60);
  answer("cmdApply", 8);
  window_->menuAction("mnuAdvanced")->trigger();
  QCOMPARE(g.PointerSize, 120);
}

void DiagramPanelTest::dragMenuAndDelete() {
  const Diagram& d = window_->core().diagram;
  QWidget* surface = window_->diagramPanel()->surface();
  Place(QPoint(40, 20));   // #1
  Place(QPoint(60, 160));  // #2, active
  QCOMPARE(d.ActiveBox, 2);

  // A drag that starts on the active box moves it, snapped to the 150-twip grid.
  const QPoint grab = Pixels(d.Box(2)).center();
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, grab);
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(103, 0)),
                   surface->mapToGlobal(QPointF(grab + QPoint(103, 0))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &move);
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, grab + QPoint(103, 0));
  QCOMPARE(d.Box(2).Left, 60 * 15 + 1500);
  QCOMPARE(d.Box(2).Top, 160 * 15);

  // A right-click on the active box shows the program's menu; Add Relating places #3.
  bool shown = false;
  QTimer::singleShot(100, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("mnuKontext"));
    auto* relating = menu->findChild<QMenu*>("mnuAddRelating");
    QVERIFY(relating && relating->menuAction()->isVisible());
    QVERIFY(!menu->findChild<QMenu*>("mnuAddRelated")->menuAction()->isVisible());
    emit relating->aboutToShow();
    QCOMPARE(relating->actions().size(), 2);  // #3 refers to #2 twice
    QCOMPARE(relating->actions()[0]->text(), QString("#3=EDGE_CURVE"));
    shown = true;
    menu->close();
    relating->actions()[0]->trigger();
  });
  const QPoint on = Pixels(d.Box(2)).center();
  QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, on);
  QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, on);
  QVERIFY(shown);
  QCOMPARE(d.BoxCount(), 3);
  QCOMPARE(d.Box(3).BoxInstance, 3);
  QCOMPARE(d.ActiveBox, 3);
  QCOMPARE(d.LinkCount(), 2);

  // A right-click on another box shows nothing.
  QTimer::singleShot(100, [&] { shown = QApplication::activePopupWidget() != nullptr; });
  const QPoint other = Pixels(d.Box(1)).center();
  QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, other);
  QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, other);
  QTest::qWait(150);
  QVERIFY(!shown);

  // Delete removes the active box with its links.
  surface->setFocus();
  QTest::keyClick(surface, Qt::Key_Delete);
  QCOMPARE(d.BoxCount(), 2);
  QCOMPARE(d.LinkCount(), 1);
}

void DiagramPanelTest::menuKeysOpenTheActiveItemsMenu() {
  QWidget* surface = window_->diagramPanel()->surface();
  Place(QPoint(40, 20));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
  } cases[] = {{Qt::Key_Menu, Qt::NoModifier, true},
               {Qt::Key_F10, Qt::ShiftModifier, true},
               {Qt::Key_F10, Qt::ControlModifier, false}};
  for (const auto& c : cases) {
    QString shown;
    QTimer::singleShot(100, [&] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        shown = menu->objectName();
        menu->close();
      }
    });
    surface->setFocus();
    QTest::keyClick(surface, c.key, c.modifiers);
    QTest::qWait(150);
    QCOMPARE(shown, c.opens ? QString("mnuKontext") : QString());
  }
}

// The blanks placing puts after "_" and "," are not drawn: an exported drawing's text reads as
// the entity's name, and a narrow box still breaks its lines there.
void DiagramPanelTest::boxTextsReadAsTheEntityName() {
  DisplayList list;
  list.width = 6000;
  list.height = 3000;
  DisplayItem& box = list.items.emplace_back();
  box.kind = DrawKind::Box;
  box.joinedText = true;
  box.fill = 0xFFFFFF;
  box.text = "#16=MANIFOLD_ SOLID_ BREP('', #20)";
  box.x2 = 5500;
  box.y2 = 1000;
  auto svgText = [&] {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(400, 200));
    QPainter painter(&svg);
    PaintDisplayList(painter, list, PaintTarget{});
    painter.end();
    return QString::fromUtf8(buffer.data());
  };
  const QString wide = svgText();
  QVERIFY(wide.contains("#16=MANIFOLD_SOLID_BREP(&apos;&apos;,#20)") ||
          wide.contains("#16=MANIFOLD_SOLID_BREP('',#20)"));
  box.x2 = 900;  // 60 pixels: one part of the name per line
  const QString narrow = svgText();
  QVERIFY(!narrow.contains("MANIFOLD_ SOLID"));
  QVERIFY(narrow.contains(">#16=MANIFOLD_<"));
  QVERIFY(narrow.contains(">SOLID_<"));
}

// At 25, 100 and 400 % a click on a box activates it, a drag moves it by the pixels dragged in
// twips of the diagram, snapped to the grid, and the box is painted where the click found it.
void DiagramPanelTest::zoomHitsAndDrags() {
  Diagram& d = window_->core().diagram;
  QWidget* surface = window_->diagramPanel()->surface();
  Place(QPoint(10, 10));  // #1
  Place(QPoint(10, 60));  // #2
  QCOMPARE(d.BoxCount(), 2);
  const double tpp = platform_->TwipsPerPixelX();
  const std::int32_t grid = d.Graphics.GridWidth;
  QVERIFY(grid > 0);
  struct Case {
    double zoom;
    int dragPixels;
  };
  for (const Case c : {Case{0.25, 13}, Case{1.0, 23}, Case{4.0, 47}}) {
    d.Box(2).Left = 2 * grid;  // back at its place from the last case
    d.MachMaFrisch();
    d.SetZoom(c.zoom, 0, 0);
    window_->Redraw();
    QCOMPARE(window_->statusPanel("Zoom")->text(),
             QString("%1 %").arg(qRound(c.zoom * 100)));
    auto pixels = [&](const ItemRect& r) {
      const double k = c.zoom / tpp;
      return QRectF((r.Left + d.View.DiagramLeft) * k, (r.Top + d.View.DiagramTop) * k,
                    r.Width * k, r.Height * k)
          .toRect();
    };
    // A click activates the box under it.
    for (std::int32_t box : {1, 2}) {
      const QPoint at = pixels(d.Box(box)).center();
      QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
      QCOMPARE(d.ActiveBox, box);
    }
    // The active box is painted in the active colour where the click found it.
    const QImage image = Surface();
    const QRect shown = pixels(d.Box(2));
    QCOMPARE(image.pixel(shown.right() - 1, shown.center().y()), qRgb(255, 255, 192));
    // A drag moves it by the dragged distance in twips of the diagram, on the grid.
    const std::int32_t left = d.Box(2).Left, top = d.Box(2).Top;
    const QPoint grab = shown.center();
    const QPoint to = grab + QPoint(c.dragPixels, 0);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), surface->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
    const double moved = c.dragPixels * tpp / c.zoom;
    QCOMPARE(d.Box(2).Left, static_cast<std::int32_t>(std::nearbyint((left + moved) / grid) * grid));
    QCOMPARE(d.Box(2).Top, static_cast<std::int32_t>(std::nearbyint(top / double(grid)) * grid));
    QVERIFY(d.Box(2).Left != left);
  }
}

// The View menu's entries and keys, and Ctrl with the wheel around the pointer.
void DiagramPanelTest::zoomCommandsAndWheel() {
  Diagram& d = window_->core().diagram;
  QWidget* surface = window_->diagramPanel()->surface();
  Place(QPoint(40, 20));
  QCOMPARE(window_->statusPanel("Zoom")->text(), QString("100 %"));
  const QList<QKeySequence> in = window_->menuAction("mnuZoomIn")->shortcuts();
  QVERIFY(in.contains(QKeySequence("Ctrl++")) && in.contains(QKeySequence("Ctrl+=")));
  window_->menuAction("mnuZoomIn")->trigger();
  QCOMPARE(d.View.Zoom, 1.25);
  window_->menuAction("mnuZoomOut")->trigger();
  window_->menuAction("mnuZoomOut")->trigger();
  QCOMPARE(d.View.Zoom, 0.75);
  QCOMPARE(window_->statusPanel("Zoom")->text(), QString("75 %"));
  window_->menuAction("mnuZoom100")->trigger();
  QCOMPARE(d.View.Zoom, 1.0);
  window_->menuAction("mnuFitDiagram")->trigger();  // one small box: the largest zoom
  QCOMPARE(d.View.Zoom, 4.0);
  QCOMPARE(window_->statusPanel("Zoom")->text(), QString("400 %"));
  window_->menuAction("mnuZoom100")->trigger();

  // A box far to the right and below: the wheel with Ctrl zooms in around the pointer, which
  // keeps the diagram point under it; without Ctrl the wheel scrolls.
  d.PlacePointX = 30000;
  d.PlacePointY = 30000;
  d.AddItemToDiagram();
  window_->Redraw();
  const QPointF at(300, 200);
  const double tpp = platform_->TwipsPerPixelX();
  const double pointX = at.x() * tpp - d.View.DiagramLeft;
  QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &wheel);
  QCOMPARE(d.View.Zoom, 1.5);  // two notches
  const double step = (d.View.DiagramExtentX - d.View.FensterWidth) / 1000.0;
  QVERIFY(std::abs(at.x() * tpp / 1.5 - d.View.DiagramLeft - pointX) <= step / 2 + 1);
  QVERIFY(d.View.DiagramLeft < 0);
  QWheelEvent scroll(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &scroll);
  QCOMPARE(d.View.Zoom, 1.5);
}

QTEST_MAIN(DiagramPanelTest)
#include "diagrampanel_test.moc"
