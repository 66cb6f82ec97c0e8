// The main window's minimum size of 10455 x 7200 twips, kept while the user drags its border:
// the edge being dragged stops, the opposite one stays where it is.
#pragma once

namespace quorvel {

inline constexpr int kMinimumWidthTwips = 10455;
inline constexpr int kMinimumHeightTwips = 7200;

// Which border or corner is being dragged (the window system's sizing edges).
enum class SizingEdge { Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// Window rectangle in pixels; right and bottom are exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// Minimum width and height in whole pixels for the screen's twips per pixel.
int MinimumWidthPixels(double twipsPerPixelX);
int MinimumHeightPixels(double twipsPerPixelY);

// The rectangle proposed while sizing, corrected to the minimum size.
PixelRect EnforceMinimumSize(PixelRect proposed, SizingEdge edge, double twipsPerPixelX,
                             double twipsPerPixelY);

}  // namespace quorvel
