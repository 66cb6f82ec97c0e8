/*
 * Keeps a window rectangle from shrinking below a minimum given in twips, which is converted to
 * pixels for each axis separately.
 */
#include "shell/minimumsize.h"

#include <cmath>

namespace quorvel {

// Rounds to the nearest pixel where a bare cast would cut off the fraction; the scale must not be
// zero.
int MinimumWidthPixels(double twipsPerPixelX) {
  return static_cast<int>(std::nearbyint(kMinimumWidthTwips / twipsPerPixelX));
}

int MinimumHeightPixels(double twipsPerPixelY) {
  return static_cast<int>(std::nearbyint(kMinimumHeightTwips / twipsPerPixelY));
}

PixelRect EnforceMinimumSize(PixelRect r, SizingEdge edge, double twipsPerPixelX,
                             double twipsPerPixelY) {
  const int minWidth = MinimumWidthPixels(twipsPerPixelX);
  const int minHeight = MinimumHeightPixels(twipsPerPixelY);
  if (r.right - r.left < minWidth) {
    // The dragged edge gives way and the opposite one stays. With left 400, right 500 and a
    // minimum of 300, dragging the left edge gives left 200; any other edge gives right 700.
    const bool leftDragged =
        edge == SizingEdge::Left || edge == SizingEdge::TopLeft || edge == SizingEdge::BottomLeft;
    if (leftDragged)
      r.left = r.right - minWidth;
    else
      r.right = r.left + minWidth;
  }
  if (r.bottom - r.top < minHeight) {
    const bool topDragged =
        edge == SizingEdge::Top || edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
    if (topDragged)
      r.top = r.bottom - minHeight;
    else
      r.bottom = r.top + minHeight;
  }
  return r;
}

}  // namespace quorvel
