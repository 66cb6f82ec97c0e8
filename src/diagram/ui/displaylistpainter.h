// Paints a display list with QPainter: the one drawing routine behind the diagram widget, the
// dialog previews, and later the printer, clipboard snapshots and image export.
#pragma once

#include <QColor>
#include <QRectF>

#include "diagram/displaylist.h"

class QPainter;

namespace quorvel {

struct PaintTarget {
  // Target units (the painter's logical coordinates) per twip: 1 / twips-per-pixel on screen.
  double scale = 1.0 / 15.0;
  // Twips of the list shown at the target's origin (the scroll position).
  double originX = 0;
  double originY = 0;
  // Part of the list to paint, in twips; empty = all of it.
  QRectF visibleTwips;
};

void PaintDisplayList(QPainter& painter, const DisplayList& list, const PaintTarget& target);

// Colour of the core (red + 256*green + 65536*blue) as Qt's.
QColor ColorToQt(std::int32_t value);

}  // namespace quorvel
