/*
 * Paints the emblem, the splash picture, the supporter's mark and the tip bulb with plain QPainter
 * calls. Each public function saves the painter, moves the origin to the rectangle's corner and
 * scales a fixed design size onto it, so the numbers that follow are design units and the caller
 * gets its painter back as it was. Width and height scale separately, so a rectangle of other
 * proportions distorts the picture. The splash calls the emblem inside its own scaled system,
 * where both scalings multiply.
 */
#include "shell/ui/trellithpictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/qt/quorvellogo.h"
#include "platform/qt/quorvelpalette.h"

namespace quorvel {

namespace {

using namespace palette;

const QColor kGrid(0xDD, 0xE5, 0xF0);

// A polyline whose inner corners are rounded with the given radius, as links are routed.
QPainterPath RoundedRoute(std::initializer_list<QPointF> points, double radius) {
  // The route needs at least one point, and neighbouring points must differ because each leg is
  // divided by its length.
  const std::vector<QPointF> p(points);
  QPainterPath path(p.front());
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    const QPointF in = p[i] - p[i - 1], out = p[i + 1] - p[i];
    const double lin = std::hypot(in.x(), in.y()), lout = std::hypot(out.x(), out.y());
    // Half a leg at most goes to each corner, so the curves at both ends of a leg cannot overlap.
    // With radius 7, a corner between legs of 46 and 7 gets min(7, 23, 3.5) = 3.5.
    const double r = std::min({radius, lin / 2, lout / 2});
    path.lineTo(p[i] - in / lin * r);
    // The corner itself is the control point, so the curve leaves along one leg and arrives along
    // the other.
    path.quadTo(p[i], p[i] + out / lout * r);
  }
  path.lineTo(p.back());
  return path;
}

// The name has the column from 5 to 27, and a thick muted line stands in for the text after it. In
// a box 72 wide textWidth has to stay below 45.
void InstanceBox(QPainter& p, const QRectF& r, const QString& name, double textWidth) {
  p.setPen(RoundPen(kInk, 1.3));
  p.setBrush(Qt::white);
  p.drawRect(r);
  QFont f;
  f.setPixelSize(9);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kBlue);
  p.drawText(QRectF(r.left() + 5, r.top(), 22, r.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
  p.setPen(RoundPen(kMuted, 2.2));
  p.drawLine(QPointF(r.left() + 27, r.center().y()),
             QPointF(r.left() + 27 + textWidth, r.center().y()));
}

void Pointer(QPainter& p, const QPointF& centre) {
  p.setPen(RoundPen(kBlue, 1.6));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 3.6, 3.6);
}

}  // namespace

void PaintTrellithEmblem(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 200.0, rect.height() / 93.0);

  const QRectF a(6, 8, 72, 24), b(122, 8, 72, 24), c(64, 61, 72, 24);
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(kBlue, 1.6));
  // Links stop 7 short of the box they point to. The circle of radius 3.6 centred 3.6 away spans 0
  // to 7.2 from the edge, so it touches the box and covers the end of the line.
  p.drawLine(QPointF(a.right(), a.center().y()), QPointF(b.left() - 7, b.center().y()));
  p.drawPath(RoundedRoute({{88, c.top()}, {88, 46}, {42, 46}, {42, a.bottom() + 7}}, 7));
  QPen dotted = RoundPen(kAmber, 1.6);
  dotted.setStyle(Qt::DotLine);
  p.setPen(dotted);
  p.drawPath(RoundedRoute({{112, c.top()}, {112, 46}, {158, 46}, {158, b.bottom() + 7}}, 7));
  // The pointers follow the links because their white filling has to hide the line ends.
  Pointer(p, QPointF(b.left() - 3.6, b.center().y()));
  Pointer(p, QPointF(42, a.bottom() + 3.6));
  Pointer(p, QPointF(158, b.bottom() + 3.6));

  InstanceBox(p, a, "#1", 36);
  InstanceBox(p, b, "#2", 30);
  InstanceBox(p, c, "#3", 38);
  p.restore();
}

void PaintSplashPicture(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 400.0, rect.height() / 251.0);
  const double band = 58;  // the maker's band at the bottom, which carries the status line

  // Paper with the diagram's grid.
  QLinearGradient paper(0, 0, 0, 251 - band);
  paper.setColorAt(0, Qt::white);
  paper.setColorAt(1, kTint);
  p.fillRect(QRectF(0, 0, 400, 251 - band), paper);
  p.setPen(QPen(kGrid, 0.8));
  // Lines run at 10, 30 and so on, half a cell in from the edge; the horizontal ones stop above
  // the band, which starts at 251 - 58 = 193.
  for (double x = 10; x < 400; x += 20) p.drawLine(QPointF(x, 0), QPointF(x, 251 - band));
  for (double y = 10; y < 251 - band; y += 20) p.drawLine(QPointF(0, y), QPointF(400, y));

  // 166 x 77 keeps almost exactly the emblem's own 200 x 93 proportions, 0.83 against 0.828, so it
  // is not visibly stretched.
  PaintTrellithEmblem(p, QRectF(222, 38, 166, 77));

  p.setPen(QColor(0x4B, 0x55, 0x63));
  QFont subtitle;
  subtitle.setPixelSize(15);
  p.setFont(subtitle);
  p.drawText(QRectF(30, 92, 170, 22), Qt::AlignLeft | Qt::AlignVCenter, "Diagram Tool");

  p.fillRect(QRectF(0, 251 - band, 400, band), Qt::white);
  p.fillRect(QRectF(0, 251 - band, 400, 3), kBlue);
  // Leaves 14 free at the right and starts 10 below the top of the band, clear of the blue strip
  // of 3.
  PaintQuorvelLogo(p, QRectF(400 - 96 - 14, 251 - band + 10, 96, 41));
  // A hairline around the whole, as the picture has no window frame.
  p.setPen(QPen(QColor(0x9C, 0xA3, 0xAF), 1));
  p.setBrush(Qt::NoBrush);
  // Set in by half a unit, a line of width 1 covers 0 to 1 at each side and stays inside the
  // picture.
  p.drawRect(QRectF(0.5, 0.5, 399, 250));
  p.restore();
}

void PaintSupporterMark(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 101.0, rect.height() / 43.0);
  // A sheet folded once, light on one side and dark on the other.
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  p.drawPath(palette::ClosedPath({{4, 8}, {20, 4}, {20, 36}, {4, 40}}));
  p.setBrush(QColor(0xC8, 0x8A, 0x1E));
  // Shares the edge from (20, 4) to (20, 36) with the light half, which makes the fold.
  p.drawPath(palette::ClosedPath({{20, 4}, {34, 10}, {34, 38}, {20, 36}}));
  QFont f;
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kInk);
  p.drawText(QRectF(39, 6, 62, 18), Qt::AlignLeft | Qt::AlignVCenter, "Brightfold");
  QFont small;
  small.setPixelSize(8);
  p.setFont(small);
  p.setPen(kMuted.darker(120));
  p.drawText(QRectF(40, 23, 61, 12), Qt::AlignLeft | Qt::AlignVCenter, "DATA STUDIO");
  p.restore();
}

void PaintTipBulb(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 32.0, rect.height() / 32.0);
  // Rays, the glass and the screw base.
  p.setPen(RoundPen(kAmber, 1.6));
  p.drawLine(QPointF(16, 1.5), QPointF(16, 4));
  p.drawLine(QPointF(5, 6), QPointF(7, 8));
  p.drawLine(QPointF(27, 6), QPointF(25, 8));
  p.drawLine(QPointF(2, 15), QPointF(4.5, 15));
  p.drawLine(QPointF(30, 15), QPointF(27.5, 15));
  QPainterPath glass;
  // The outline starts at the left of the neck and is mirrored about x = 16, so 12 pairs with 20
  // and 7 with 25. Any change on one side needs its counterpart; the neck also has to fit the
  // base, which spans 12 to 20 from y = 23.
  glass.moveTo(12, 23);
  glass.cubicTo(12, 19, 7, 18, 7, 13.5);
  glass.cubicTo(7, 8.5, 11, 6, 16, 6);
  glass.cubicTo(21, 6, 25, 8.5, 25, 13.5);
  glass.cubicTo(25, 18, 20, 19, 20, 23);
  glass.closeSubpath();
  p.setPen(RoundPen(kInk, 1.3));
  p.setBrush(QColor(0xFF, 0xE6, 0x9A));
  p.drawPath(glass);
  p.setBrush(kMuted);
  p.drawRoundedRect(QRectF(12, 23, 8, 5), 1.2, 1.2);
  p.drawLine(QPointF(14, 30), QPointF(18, 30));
  p.restore();
}

}  // namespace quorvel
