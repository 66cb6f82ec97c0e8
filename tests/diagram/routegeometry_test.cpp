/*
 * Checks link routing between two boxes against exact twip numbers. A table of box pairs is sent
 * through RouteLink, and the direction, the shape used, the pointer's side and place and, where
 * listed, the line and arc pieces must match. Two further tests take the pointer's rectangle and
 * the place LabelPlaceOnRoute derives from a finished route. Inputs a test leaves unset keep
 * RouteInput's defaults, so a change of those defaults shifts the expected numbers.
 */
#include "diagram/routegeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

using Pieces = std::vector<RoutePiece>;

RoutePiece Line(int x1, int y1, int x2, int y2) { return {false, x1, y1, x2, y2, 0, 0}; }
// The quarter q counts counter-clockwise from the upper right: 0 upper right, 1 upper left, 2
// lower left, 3 lower right. In "double L down", Arc(715, 708, 200, 2) joins the vertical at x =
// 715 - 200 = 515 to the horizontal at y = 708 + 200 = 908. Both lines overlap the arc by 15
// twips, ending at y 723 and starting at x 700.
RoutePiece Arc(int cx, int cy, int r, int q) { return {true, cx, cy, 0, 0, r, q}; }

struct RouteCase {
  const char* name;
  ItemRect from, to;
  // The shape asked for; kind below is the one the route ends up with. They differ where an L has
  // no room: the two "without room" cases ask for 1 and 2 and expect 0.
  std::int16_t shape;
  bool straight;
  LinkDirection direction;
  std::int16_t kind;
  // Left empty, the pieces are not compared and the case checks the other four results.
  Pieces pieces;
  PointerSide side;
  // Centre of the pointer. Above a box whose top is 1500 it is 1500 - (60 + 30) + 15 = 1425, one
  // pixel past the line's end at 1410; below a box that ends at 300, line and pointer both stop at
  // 300 + 90 = 390.
  TwipPoint pointer;
};

// Boxes 1000 x 300 twips, corner radius 200, pointer 60 + 30, 15 twips per pixel.
const RouteCase kCases[] = {
    {"double L down",
     {0, 0, 1000, 300},
     {1200, 1500, 1000, 300},
     0,
     false,
     LinkDirection::Down,
     0,
     {Line(515, 315, 515, 723), Arc(715, 708, 200, 2), Line(700, 908, 1515, 908),
      Arc(1500, 1108, 200, 0), Line(1700, 1093, 1700, 1410)},
     PointerSide::Top,
     {1700, 1425}},
    {"double L up",
     {1200, 1500, 1000, 300},
     {0, 0, 1000, 300},
     0,
     false,
     LinkDirection::Up,
     0,
     {Line(1715, 1515, 1715, 1093), Arc(1515, 1108, 200, 0), Line(1530, 908, 685, 908),
      Arc(700, 708, 200, 2), Line(500, 723, 500, 390)},
     PointerSide::Bottom,
     {500, 390}},
    {"double L right",
     {0, 0, 1000, 300},
     {2000, 600, 1000, 300},
     0,
     false,
     LinkDirection::Right,
     0,
     {Line(1015, 150, 1323, 150), Arc(1308, 350, 200, 0), Line(1508, 335, 1508, 565),
      Arc(1708, 550, 200, 2), Line(1693, 750, 1910, 750)},
     PointerSide::Left,
     {1925, 750}},
    {"double L left",
     {2000, 600, 1000, 300},
     {0, 0, 1000, 300},
     0,
     false,
     LinkDirection::Left,
     0,
     {Line(2015, 750, 1693, 750), Arc(1708, 550, 200, 2), Line(1508, 565, 1508, 335),
      Arc(1308, 350, 200, 0), Line(1323, 150, 1090, 150)},
     PointerSide::Right,
     {1090, 150}},
    // Same centre column: S lies one pixel right, both corners shrink to half a pixel.
    {"radius shrink",
     {0, 0, 1000, 300},
     {0, 1500, 1000, 300},
     0,
     false,
     LinkDirection::Down,
     0,
     {Line(515, 315, 515, 915), Arc(507, 900, 8, 3), Line(522, 908, 493, 908), Arc(508, 916, 8, 1),
      Line(500, 901, 500, 1410)},
     PointerSide::Top,
     {500, 1425}},
    {"L vertical end, down",
     {0, 0, 1000, 300},
     {1500, 2000, 1000, 300},
     1,
     false,
     LinkDirection::Down,
     1,
     {Line(515, 150, 1815, 150), Arc(1800, 350, 200, 0), Line(2000, 335, 2000, 1910)},
     PointerSide::Top,
     {2000, 1925}},
    {"L vertical end, right",
     {0, 0, 1000, 300},
     {3000, 1500, 1000, 300},
     1,
     false,
     LinkDirection::Right,
     1,
     {Line(1015, 150, 3315, 150), Arc(3300, 350, 200, 0), Line(3500, 335, 3500, 1650)},
     PointerSide::Top,
     {3500, 1425}},
    {"L vertical end without room",
     {0, 0, 1000, 300},
     {3000, 350, 1000, 300},
     1,
     false,
     LinkDirection::Right,
     0,
     {},
     PointerSide::Left,
     {2925, 500}},
    {"L horizontal end, right",
     {0, 0, 1000, 300},
     {2000, 2000, 1000, 300},
     2,
     false,
     LinkDirection::Right,
     2,
     {Line(500, 150, 500, 1965), Arc(700, 1950, 200, 2), Line(685, 2150, 1910, 2150)},
     PointerSide::Left,
     {1925, 2150}},
    {"L horizontal end, down",
     {0, 0, 1000, 300},
     {1500, 2000, 1000, 300},
     2,
     false,
     LinkDirection::Down,
     2,
     {Line(515, 315, 515, 1965), Arc(715, 1950, 200, 2), Line(700, 2150, 2000, 2150)},
     PointerSide::Left,
     {1425, 2150}},
    {"L horizontal end without room",
     {0, 0, 1000, 300},
     {1100, 2000, 1000, 300},
     2,
     false,
     LinkDirection::Down,
     0,
     {},
     PointerSide::Top,
     {1600, 1925}},
    // Side by side but closer than 500 twips: linked vertically.
    {"gap below 500",
     {0, 0, 1000, 300},
     {1400, 100, 1000, 300},
     0,
     false,
     LinkDirection::Down,
     0,
     {},
     PointerSide::Top,
     {1900, 25}},
    {"straight",
     {0, 0, 1000, 300},
     {1200, 1500, 1000, 300},
     2,
     true,
     LinkDirection::Down,
     2,
     {Line(515, 315, 1700, 1410)},
     PointerSide::Top,
     {1700, 1425}},
};

TEST(RouteLink, GeometryNumberForNumber) {
  for (const RouteCase& c : kCases) {
    RouteInput in;
    in.from = c.from;
    in.to = c.to;
    in.shape = c.shape;
    in.straight = c.straight;
    const LinkRoute r = RouteLink(in);
    // EXPECT with the case's name lets the loop go on, so one run reports every failing case.
    EXPECT_EQ(r.direction, c.direction) << c.name;
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.side, c.side) << c.name;
    EXPECT_EQ(r.pointer, c.pointer) << c.name;
    if (c.pieces.empty()) continue;
    // The route tells by pieceCount how many of its pieces count, so the comparison stops there.
    EXPECT_EQ(Pieces(r.pieces.begin(), r.pieces.begin() + r.pieceCount), c.pieces) << c.name;
  }
}

TEST(RouteLink, PointerShapeIsCentredOnItsPlace) {
  RouteInput in;
  in.from = {0, 0, 1000, 300};
  in.to = {1200, 1500, 1000, 300};
  const LinkRoute r = RouteLink(in);
  // 2 * 60 + one pixel, centred on (1700, 1425) with halves to even.
  EXPECT_EQ(r.pointerRect.Width, 135);
  EXPECT_EQ(r.pointerRect.Height, 135);
  // 1700 - 67.5 = 1632.5 goes down to the even 1632, while 1425 - 67.5 = 1357.5 goes up to the
  // even 1358. Rounding halves away from zero would break the left edge.
  EXPECT_EQ(r.pointerRect.Left, 1632);
  EXPECT_EQ(r.pointerRect.Top, 1358);

  in.pointerDistance = -90;  // the circle reaches into the target box
  const LinkRoute over = RouteLink(in);
  // Same sum as with the default distance: 1500 - (60 - 90) + 15 = 1545, so a negative distance
  // moves the pointer past the box's top edge at 1500.
  EXPECT_EQ(over.pointer, (TwipPoint{1700, 1545}));
  EXPECT_GT(over.pointerRect.Bottom(), in.to.Top);
}

TEST(RouteLink, LabelPlacesForTheDraggedBox) {
  const struct {
    const char* name;
    ItemRect from, to;
    std::int16_t shape;
    bool straight;
    TwipPoint place;
  } cases[] = {
      {"double L down", {0, 0, 1000, 300}, {1200, 1500, 1000, 300}, 0, false, {1122, 803}},
      {"double L right", {0, 0, 1000, 300}, {2000, 600, 1000, 300}, 0, false, {1223, 465}},
      {"L route", {0, 0, 1000, 300}, {2000, 2000, 1000, 300}, 2, false, {215, 2045}},
      {"straight", {0, 0, 1000, 300}, {1200, 1500, 1000, 300}, 0, true, {822, 758}},
  };
  for (const auto& c : cases) {
    RouteInput in;
    in.from = c.from;
    in.to = c.to;
    in.shape = c.shape;
    in.straight = c.straight;
    // The label is 600 x 240. On the straight route the line's middle (1107.5, 862.5), less half
    // the label and plus 15, gives (822.5, 757.5), to even (822, 758). On the L route the same sum
    // starts from the corner (500, 2150) and gives (215, 2045).
    EXPECT_EQ(LabelPlaceOnRoute(RouteLink(in), 600, 240, 15, 15), c.place) << c.name;
  }
}

}  // namespace
}  // namespace quorvel
