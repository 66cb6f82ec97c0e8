/*
 * Draws the toolbar's icons and the program's icon as vector shapes behind Qt's icon engine
 * interface. ToolbarIcon checks the key against its list and hands QIcon an engine that stores
 * just that key; at each request the engine fits a 24 x 24 grid to the wanted rectangle and
 * PaintIcon picks the shapes by key. Requests for pixmaps run through an image first, which is
 * where the disabled look is made. The drawing helpers leave their pen, brush or font set on the
 * shared painter, so whatever is drawn next has to choose its own.
 */
#include "shell/ui/toolbaricons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "platform/qt/quorvelpalette.h"

namespace quorvel {

namespace {

// Colours of the icon set.
using palette::kInk;
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder = palette::kAmber;
const QColor kFolderDark(0xC8, 0x8A, 0x1E);
using palette::kBlue;
const QColor kGreen(0x2E, 0x9E, 0x5B);
const QColor kRed(0xD6, 0x3B, 0x36);
const QColor kBoxFill = palette::kTint;

QPen Pen(const QColor& c, double w = 1.4) { return palette::RoundPen(c, w); }

// The top right corner is cut off by the fold, so r must be wider and taller than 5. With r =
// (3.5, 2.5, 12, 16) the cut runs from (10.5, 2.5) to (15.5, 7.5).
void Sheet(QPainter& p, const QRectF& r) {
  const double fold = 5;
  const QPainterPath path = palette::ClosedPath({{r.left(), r.top()},
                                                 {r.right() - fold, r.top()},
                                                 {r.right(), r.top() + fold},
                                                 {r.right(), r.bottom()},
                                                 {r.left(), r.bottom()}});
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawPath(path);
  // The path has already drawn the slanted edge; these two lines add the other sides of the
  // turned-down corner.
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// The first line lies at y and the last at y + (count - 1) * gap: y = 7 with four lines gives 7,
// 10, 13 and 16.
void TextLines(QPainter& p, double x, double y, double width, int count, double gap = 3) {
  p.setPen(Pen(QColor(0x9C, 0xA3, 0xAF), 1.2));
  for (int i = 0; i < count; ++i)
    p.drawLine(QPointF(x, y + i * gap), QPointF(x + width, y + i * gap));
}

// The back with its tab goes first because the front is painted over it. The open front has its
// upper edge pushed 2.5 to the right of its lower one, which makes it lean.
void Folder(QPainter& p, bool open) {
  p.setPen(Pen(kFolderDark, 1.2));
  p.setBrush(kFolderDark.lighter(130));
  const QPainterPath back =
      palette::ClosedPath({{2.5, 6}, {9, 6}, {11, 8}, {20.5, 8}, {20.5, 19.5}, {2.5, 19.5}});
  p.drawPath(back);
  p.setBrush(kFolder);
  p.drawPath(open ? palette::ClosedPath({{5, 11}, {22.5, 11}, {20, 19.5}, {2.5, 19.5}})
                  : palette::ClosedPath({{2.5, 10}, {20.5, 10}, {20.5, 19.5}, {2.5, 19.5}}));
}

void Box(QPainter& p, const QRectF& r, const QColor& fill = kBoxFill) {
  p.setPen(Pen(kBlue, 1.2));
  p.setBrush(fill);
  p.drawRoundedRect(r, 1.2, 1.2);
}

void Circle(QPainter& p, const QColor& fill, const QString& glyph) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(QRectF(3, 3, 18, 18));
  QFont f;
  // A pixel size is measured in the painter's own units, so the glyph grows with the grid; a point
  // size would also depend on the resolution of the device.
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kPaper);
  p.drawText(QRectF(3, 3, 18, 18), Qt::AlignCenter, glyph);
}

// The head is two strokes of length 3.5 that run back from the tip, 0.6 radians to either side of
// the shaft. For (18.5, 17) to (16, 17) the angle is pi and the strokes end near (18.9, 19) and
// (18.9, 15).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(Pen(c, 1.8));
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double len = 3.5;
  for (double side : {-0.6, 0.6}) {
    p.drawLine(
        to, QPointF(to.x() - len * std::cos(angle + side), to.y() - len * std::sin(angle + side)));
  }
}

// Every icon is drawn on a 24 x 24 grid.
void PaintIcon(QPainter& p, const QString& key) {
  // Within a branch later shapes cover earlier ones, so the order of the calls matters. A key
  // without a branch draws nothing; a new icon needs a branch here and an entry in ToolbarIcon's
  // list.
  if (key == "OpenStep") {
    Folder(p, true);
    p.setPen(Pen(kInk, 1.0));
    QFont f;
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6, 11.5, 14, 8), Qt::AlignCenter, "21");
  } else if (key == "ParseFile") {
    Sheet(p, QRectF(3.5, 2.5, 12, 16));
    TextLines(p, 6, 7, 6, 4);
    // The records become a tree of linked boxes.
    Box(p, QRectF(14, 13, 7, 4.5));
    Box(p, QRectF(14, 19, 7, 3.5));
    p.setPen(Pen(kBlue, 1.1));
    // Joins the bottom of the upper box, 13 + 4.5 = 17.5, to the top of the lower one at 19, in
    // the middle of their width.
    p.drawLine(QPointF(17.5, 17.5), QPointF(17.5, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    const QPainterPath play = palette::ClosedPath({{9, 14}, {9, 21.5}, {14.5, 17.75}});
    p.drawPath(play);
  } else if (key == "FileInfo") {
    Circle(p, kBlue, "i");
  } else if (key == "OpenDiagram") {
    Folder(p, false);
    Box(p, QRectF(5, 12, 5, 4));
    Box(p, QRectF(13, 14, 5, 4));
    p.setPen(Pen(kBlue, 1.0));
    // Runs from the middle of the first box's right side (5 + 5, 12 + 2) to the middle of the
    // second's left side (13, 14 + 2).
    p.drawLine(QPointF(10, 14), QPointF(13, 16));
  } else if (key == "SaveDiagram") {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kBlue);
    const QPainterPath disk =
        palette::ClosedPath({{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}});
    p.drawPath(disk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3.5, 10, 6));
    p.setBrush(QColor(0xD1, 0xD5, 0xDB));
    p.drawRect(QRectF(6.5, 13, 11, 7.5));
    p.setBrush(kInk);
    p.drawRect(QRectF(13.5, 4.5, 2, 4));
  } else if (key == "Snapshot") {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(QColor(0x6B, 0x72, 0x80));
    p.drawRoundedRect(QRectF(2.5, 7, 19, 13), 2, 2);
    p.drawRect(QRectF(8, 4.5, 7, 2.5));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 13.5), 4.3, 4.3);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 13.5), 2.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(kFolder);
    p.drawEllipse(QPointF(18.2, 9.7), 1.1, 1.1);
  } else if (key == "PrintDiagram") {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 2.5, 10, 7));
    p.setBrush(QColor(0x9C, 0xA3, 0xAF));
    // The body hides the lower edge of the sheet behind it, which reaches down to 9.5; the sheet
    // in front follows after the body.
    p.drawRoundedRect(QRectF(2.5, 9, 19, 8.5), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 14, 10, 7.5));
    TextLines(p, 9, 16.5, 6, 2, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
  } else if (key == "ClearDiagram") {
    Sheet(p, QRectF(3.5, 2.5, 14, 18));
    // An eraser across the sheet.
    p.save();
    // Both halves are laid out around (15, 15) as origin and meet at x = 2, so one rotation tilts
    // them together. A negative angle turns anticlockwise on the screen.
    p.translate(15, 15);
    p.rotate(-40);
    p.setPen(Pen(kInk, 1.1));
    p.setBrush(QColor(0xF4, 0x9A, 0xB0));
    p.drawRoundedRect(QRectF(-6, -3, 8, 6), 1, 1);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, -3, 5, 6), 1, 1);
    p.restore();
  } else if (key == "RemoveEntity") {
    Box(p, QRectF(2.5, 5.5, 13, 9));
    TextLines(p, 5, 9, 8, 2);
    p.setPen(Pen(kRed, 2.4));
    p.drawLine(QPointF(14, 13), QPointF(21, 20));
    p.drawLine(QPointF(21, 13), QPointF(14, 20));
  } else if (key == "Suchen") {
    p.setPen(Pen(kInk, 2.2));
    p.setBrush(QColor(0xDB, 0xEA, 0xFE));
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setPen(Pen(kInk, 3.2));
    // The rim crosses the diagonal at 10 + 6 * 0.707 = 14.24, so the handle starts right at its
    // edge.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
  } else if (key == "Liste") {
    for (int i = 0; i < 4; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawRect(QRectF(3, 4 + i * 4.5, 2.5, 2.5));
      p.setPen(Pen(kInk, 1.4));
      // 5.25 is the middle of the first square, 4 + 2.5 / 2; both step down by 4.5 per row.
      p.drawLine(QPointF(7.5, 5.25 + i * 4.5), QPointF(14, 5.25 + i * 4.5));
    }
    // Turning arrows: the list goes round its modes.
    p.setPen(Pen(kGreen, 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
    // starts at the top and sweeps clockwise over the right side to (18.5, 17), where the arrow
    // below takes over.
    p.drawArc(QRectF(15, 7, 7, 10), 90 * 16, -180 * 16);
    Arrow(p, QPointF(18.5, 17), QPointF(16, 17), kGreen);
  } else if (key == "Label") {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(QColor(0xFD, 0xE6, 0x8A));
    const QPainterPath tag = palette::ClosedPath({{3, 7}, {15, 7}, {21, 12}, {15, 17}, {3, 17}});
    p.drawPath(tag);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 12), 1.3, 1.3);
    TextLines(p, 5.5, 10.5, 6.5, 2, 3);
  } else if (key == "Undo" || key == "Redo") {
    // A curved arrow turning back (undo) or forward (redo).
    p.save();
    if (key == "Redo") {
      // Maps x to 24 - x, so the tip at 3 moves to 21. The shift has to come before the mirroring;
      // the other way round the drawing would land left of the grid.
      p.translate(24, 0);
      p.scale(-1, 1);
    }
    p.setPen(Pen(kBlue, 2.2));
    // Without this a brush left on the painter would fill the area that the open curve encloses.
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(7, 10);
    curve.cubicTo(14, 4, 23, 9, 19, 17);
    curve.lineTo(16, 20);
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(palette::ClosedPath({{3, 10}, {10, 5}, {10, 15}}));
    p.restore();
  } else if (key == "Cancel") {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
      // Starting at 22.5 degrees gives flat sides at the top, bottom, left and right. The first
      // corner is about (20.8, 15.6).
      const double a = (22.5 + 45 * i) * M_PI / 180;
      octagon << QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
    }
    p.drawPolygon(octagon);
    p.setPen(Pen(kPaper, 2.4));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
  } else if (key == "Hilfe") {
    Circle(p, kGreen, "?");
  }
}

QImage Disabled(QImage image) {
  // Plain ARGB32 keeps colour and alpha independent. In the premultiplied format that scaledPixmap
  // paints in, no channel may exceed the alpha, which the values written below would break.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Squeezes the brightness into 96 to 223, so black turns into 96 and white into 223. Alpha
      // drops to two fifths, 255 to 102, and clear pixels stay clear.
      const int grey = 96 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
    }
  }
  return image;
}

class DrawnIconEngine : public QIconEngine {
 public:
  explicit DrawnIconEngine(QString key) : key_(std::move(key)) {}

  // Width and height are scaled separately, so a rectangle that is not square stretches the icon.
  // The mode is not looked at here, as scaledPixmap greys the finished image.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the corner in the caller's units: in a 48 wide rectangle at x =
    // 10, grid position 24 lands on 58.
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 24.0, rect.height() / 24.0);
    PaintIcon(*painter, key_);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // A size of 24 x 24 at scale 2 is painted on 48 x 48 pixels and marked with ratio 2, so it still
  // takes up 24 x 24 units when drawn.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the icons do not cover their background.
    image.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is converted and replaced. The call to
      // paint is virtual, so a derived engine gets its own picture here.
      QPainter p(&image);
      paint(&p, QRect(QPoint(0, 0), image.size()), mode, state);
    }
    if (mode == QIcon::Disabled) image = Disabled(image);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

  QIconEngine* clone() const override { return new DrawnIconEngine(key_); }
  // Names the kind of engine and not the single icon; it is the same for every key.
  QString key() const override { return QStringLiteral("quorvel-drawn"); }

 private:
  QString key_;
};

class ProgramIconEngine : public DrawnIconEngine {
 public:
  ProgramIconEngine() : DrawnIconEngine(QString()) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 24.0, rect.height() / 24.0);
    // The links come first so that the boxes cover their ends: they start at y = 7 inside the
    // upper box and stop at 17 inside the lower ones.
    painter->setPen(Pen(kInk, 1.2));
    painter->drawLine(QPointF(8, 7), QPointF(16, 17));
    painter->drawLine(QPointF(8, 7), QPointF(6, 17));
    Box(*painter, QRectF(2, 2, 12, 7), kFolder);
    Box(*painter, QRectF(1.5, 15, 9, 7));
    Box(*painter, QRectF(12.5, 15, 10, 7));
    painter->restore();
  }
  // The inherited clone would create a DrawnIconEngine, and a copied icon would lose this picture.
  QIconEngine* clone() const override { return new ProgramIconEngine(); }
};

}  // namespace

// The list has to match the branches of PaintIcon. Without the check an unknown key would yield an
// icon that is not null but paints nothing. QIcon takes ownership of the engine.
QIcon ToolbarIcon(const QString& key) {
  static const QStringList known = {"OpenStep",     "ParseFile", "FileInfo",     "OpenDiagram",
                                    "SaveDiagram",  "Snapshot",  "PrintDiagram", "ClearDiagram",
                                    "RemoveEntity", "Suchen",    "Liste",        "Label",
                                    "Undo",         "Redo",      "Cancel",       "Hilfe"};
  if (!known.contains(key)) return QIcon();
  return QIcon(new DrawnIconEngine(key));
}

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine()); }

}  // namespace quorvel
