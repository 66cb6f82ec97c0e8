// The rows of the diagram's tables: boxes, labels and links with their pointers, and the graphic
// settings that belong to one diagram. All lengths are twips unless a name says pixels.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// The diagram file stores counts as 16-bit values; no table grows beyond this.
inline constexpr std::int32_t kMaxDiagramItems = 32767;
// Positions and sizes stay within 0..kMaxTwips so that every stored value fits 16 bits.
inline constexpr std::int32_t kMaxTwips = 32767;

struct ItemRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Right() const { return Left + Width; }
  std::int32_t Bottom() const { return Top + Height; }
  bool SamePlace(const ItemRect& other) const {
    return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height;
  }
};

// One placed instance (instance box) or one attribute value (attribute box).
struct DiagramBox : ItemRect {
  std::string Text;
  std::int32_t BoxInstance = 0;  // instance-table index; for an attribute box its owner
  bool BoxIsAttribute = false;
  std::int32_t BoxAttribute = 0;  // attribute number of an attribute box, 0 otherwise
  std::int32_t BoxForeColor = 0;  // text, frame and link colour
  bool BoxBold = false;
  std::int32_t FrameStrokeId = 0;  // the frame among the drawings of the surface, 0 = none
};

// A free label or the label of a link.
struct DiagramLabel : ItemRect {
  std::string Text;
  std::int32_t LabelForeColor = 0;
  bool LabelBold = false;
};

// The circle at the target end of a link, as the last drawing of the link left it.
struct PointerShape : ItemRect {
  std::int32_t BorderColor = 0;
  std::int32_t FillColor = 0;
  std::int16_t BorderWidth = 1;  // pixels
  bool Visible = false;
};

struct LinkRecord {
  std::int32_t FromBox = 0;
  std::int32_t ToBox = 0;
  std::int16_t Shape = 0;  // 0 double L, 1 L with pointer at the vertical end, 2 at the horizontal
  std::int32_t LabelIndex = 0;
  float Style = 0;  // 0 solid (mandatory attribute), 2 dotted (optional attribute)
  // Not part of the record's stored form: how the link is drawn now.
  PointerShape Pointer;
  std::int32_t StrokeId = 0;  // its route among the drawings of the surface, 0 = not drawn
};

struct GraphicSettings {
  std::int16_t CornerRadius = 200;
  std::int16_t PointerSize = 60;
  std::int16_t PointerDistance = 30;  // may be negative: the pointer overlaps the box
  std::int16_t GridWidth = 150;
  std::int16_t LineThickness = 1;  // pixels
  bool HollowPointer = true;
  bool OptionalDotted = true;
  bool operator==(const GraphicSettings&) const = default;
};

}  // namespace quorvel
