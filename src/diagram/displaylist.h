// What the diagram looks like, as plain data: the core's only drawing output. Items are in
// twips and in painting order (later items cover earlier ones); one Qt routine paints a list on
// the screen, the printer, a snapshot or an exported image at that target's resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

enum class DrawKind : std::uint8_t {
  Line,     // from (x1, y1) to (x2, y2)
  Arc,      // quarter circle: centre (x1, y1), radius x2, from quadrant*90 to (quadrant+1)*90
            // degrees counter-clockwise from the positive x axis, as seen on the screen
  Rect,     // rectangle (x1, y1)-(x2, y2), outlined in color, filled with fill unless kNoFill
  Ellipse,  // circle inscribed in (x1, y1)-(x2, y2), outlined in color, filled with fill
  Dot,      // one pixel at (x1, y1)
  Box,      // a box's text on an opaque background: rectangle (x1, y1)-(x2, y2)
  Label,    // a label's text on an opaque background
};

enum class LineStyle : std::uint8_t { Solid, Dotted };
enum class FontRole : std::uint8_t { Entity, Label };

inline constexpr std::int32_t kNoFill = -1;

struct DisplayItem {
  DrawKind kind = DrawKind::Line;
  LineStyle style = LineStyle::Solid;
  FontRole font = FontRole::Entity;
  bool bold = false;
  // An instance box's text: the blank placing put after each "_" and "," marks where a line may
  // break and is not drawn (the stored text keeps it).
  bool joinedText = false;
  std::int16_t width = 1;  // pen width in pixels
  std::int32_t color = 0;  // pen or text colour, red + 256*green + 65536*blue
  std::int32_t fill = kNoFill;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t quadrant = 0;
  std::int32_t index = 0;  // box or label index of a text item
  std::string text;        // box and label text, bytes as in the file
};

struct DisplayList {
  std::int32_t background = 0xFFFFFF;
  std::int32_t width = 0;  // extent of the drawing surface, twips
  std::int32_t height = 0;
  double twipsPerPixelX = 15;  // what "one pixel" meant when the list was made
  double twipsPerPixelY = 15;
  FontSpec entityFont;
  FontSpec labelFont;
  std::vector<DisplayItem> items;
};

}  // namespace quorvel
