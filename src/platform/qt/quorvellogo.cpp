/*
 * Sets up the scaled coordinates first, then draws the mark and two lines of text in design units;
 * save and restore give the caller's painter state back.
 */
#include "platform/qt/quorvellogo.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "platform/qt/quorvelpalette.h"

namespace quorvel {

using palette::kAmber;
using palette::kBlue;
using palette::kInk;

void PaintQuorvelLogo(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Moving before scaling keeps the corner in the caller's units. The axes scale separately, so a
  // 202 x 43 rect doubles widths only.
  p.translate(rect.topLeft());
  // Designed at 101 x 43.
  p.scale(rect.width() / 101.0, rect.height() / 43.0);
  // The mark: a "Q" ring crossed by a stroke.
  p.setPen(QPen(kBlue, 4.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(17, 21.5), 11, 11);
  p.setPen(QPen(kAmber, 4.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(22, 27), QPointF(31, 36));
  QFont f;
  // A size in pixels follows the painter's scale, not the screen's dots per inch.
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kInk);
  p.drawText(QRectF(33, 8, 68, 20), Qt::AlignLeft | Qt::AlignVCenter, "Quorvel");
  QFont small;
  small.setPixelSize(7);
  small.setLetterSpacing(QFont::PercentageSpacing, 110);
  p.setFont(small);
  p.setPen(QColor(0x6B, 0x72, 0x80));
  p.drawText(QRectF(34, 26, 67, 12), Qt::AlignLeft | Qt::AlignVCenter, "ENGINEERING");
  p.restore();
}

}  // namespace quorvel
