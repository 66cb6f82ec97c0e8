// The colours, pen and shapes of the programs' own drawings (logo, toolbar icons, splash
// pictures), so that both programs draw in one hand.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <initializer_list>

namespace quorvel::palette {

inline const QColor kInk(0x37, 0x41, 0x51);
inline const QColor kBlue(0x2F, 0x6F, 0xC4);
inline const QColor kAmber(0xF2, 0xB9, 0x4A);
inline const QColor kTint(0xE7, 0xF0, 0xFB);
inline const QColor kMuted(0x9C, 0xA3, 0xAF);

inline QPen RoundPen(const QColor& color, double width = 1.4) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed outline through the given corners.
inline QPainterPath ClosedPath(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& c : corners) {
    if (first)
      path.moveTo(c);
    else
      path.lineTo(c);
    first = false;
  }
  path.closeSubpath();
  return path;
}

}  // namespace quorvel::palette
