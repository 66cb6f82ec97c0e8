// The diagram tool's own pictures, drawn with QPainter so that they stay sharp at every screen
// scale: the emblem (boxes of a diagram joined by routed links with pointers), the splash
// picture, the implementation supporter's mark and the tip window's light bulb.
#pragma once

class QPainter;
class QRectF;
class QSizeF;

namespace quorvel {

// Three instance boxes joined by a straight and two double-L links. Designed at 200 x 93.
void PaintTrellithEmblem(QPainter& painter, const QRectF& rect);
// The splash picture without its texts: a diagram grid, the emblem and the maker's band.
// Designed at 400 x 251 (6000 x 3765 twips).
void PaintSplashPicture(QPainter& painter, const QRectF& rect);
// The mark of the implementation supporter. Designed at 101 x 43.
void PaintSupporterMark(QPainter& painter, const QRectF& rect);
// A light bulb for "Did you know ...". Designed at 32 x 32.
void PaintTipBulb(QPainter& painter, const QRectF& rect);

}  // namespace quorvel
