// The maker's logo, drawn with QPainter so that it stays sharp at every screen scale. Shared by
// the diagram tool and the converter.
#pragma once

class QPainter;
class QRectF;

namespace quorvel {

// The maker's logo, drawn into rect (designed at 101 x 43, scaled to fill rect).
void PaintQuorvelLogo(QPainter& painter, const QRectF& rect);

}  // namespace quorvel
