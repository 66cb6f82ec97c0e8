/*
 * Fits the design size into the widget and has the paint function draw there, fainter while
 * disabled.
 */
#include "platform/qt/paintedpicture.h"

#include <QPainter>

namespace quorvel {

PaintedPicture::PaintedPicture(PaintFunction paint, QSizeF design, QSize shown, QWidget* parent)
    : QWidget(parent), paint_(paint), design_(design), shown_(shown) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaintedPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A 100 x 50 design in a 200 x 200 widget becomes 200 x 100, placed at (0, 50).
  QSizeF size = design_.scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
  QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  if (!isEnabled()) p.setOpacity(0.45);
  paint_(p, target);
}

}  // namespace quorvel
