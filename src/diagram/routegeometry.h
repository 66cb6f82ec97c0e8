// The geometry of one link between two boxes: its direction, route kind, the axis-parallel
// segments and quarter arcs of its route, where its pointer sits and where its label goes when
// one of its boxes is dragged. Pure arithmetic on whole twips, so tests check it number for number.
#pragma once

#include <array>
#include <cstdint>

#include "diagram/diagramtables.h"

namespace quorvel {

enum class LinkDirection { Down, Up, Right, Left };
enum class PointerSide { Top, Bottom, Left, Right };

struct TwipPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TwipPoint&) const = default;
};

// A straight piece from (x1, y1) to (x2, y2), or a quarter arc around (x1, y1) with radius
// and quadrant (quadrant*90 .. (quadrant+1)*90 degrees, counter-clockwise on the screen).
struct RoutePiece {
  bool arc = false;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t radius = 0;
  std::int32_t quadrant = 0;
  bool operator==(const RoutePiece&) const = default;
};

struct RouteInput {
  ItemRect from;  // A, the referencing box
  ItemRect to;    // B, the box the pointer sits at
  std::int16_t shape = 0;
  bool straight = false;
  std::int32_t cornerRadius = 200;
  std::int32_t pointerSize = 60;
  std::int32_t pointerDistance = 30;
  double px = 15;  // one pixel in twips
  double py = 15;
};

struct LinkRoute {
  LinkDirection direction = LinkDirection::Down;
  std::int16_t kind = 0;  // route kind drawn: the record's shape or its double-L fall-back
  bool straight = false;
  TwipPoint start;          // S
  TwipPoint end;            // E
  TwipPoint corner;         // the bend of an L route
  std::int32_t middle = 0;  // M (down and up) or N (right and left) of a double L
  std::int32_t radius = 0;  // corner radius used
  PointerSide side = PointerSide::Top;
  TwipPoint pointer;  // centre of the pointer circle
  ItemRect pointerRect;
  std::array<RoutePiece, 5> pieces{};
  int pieceCount = 0;
  // Box centres, as the routing rounded them.
  TwipPoint fromCentre;
  TwipPoint toCentre;
};

LinkRoute RouteLink(const RouteInput& in);

// Top-left corner of a label of the given size put onto the route.
TwipPoint LabelPlaceOnRoute(const LinkRoute& route, std::int32_t width, std::int32_t height,
                            double px, double py);

// Whole twips, halves to the even neighbour.
std::int32_t RoundTwips(double value);

}  // namespace quorvel
