/*
 * Computes the course of a link between two boxes in twips, y growing downwards, without touching
 * the diagram. RouteLink first settles the direction from the boxes' positions, then the shape,
 * then writes lines and arcs through PieceWriter and places the pointer at the target.
 * RoundedPolyline does the corners for both L shapes and the double L. LabelPlaceOnRoute works on
 * the finished route, so it needs the fields RouteLink has filled in.
 */
#include "diagram/routegeometry.h"

#include <cmath>
#include <cstdlib>

namespace quorvel {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
// value must fit into 32 bits.
std::int32_t RoundTwips(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

namespace {

int Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Which quarter of the circle around the arc's centre holds the corner point.
int QuadrantOf(int cornerDx, int cornerDy) {
  // 0 is upper right, 1 upper left, 2 lower left, 3 lower right. At a right-angled turn neither
  // difference is zero.
  if (cornerDx > 0) return cornerDy < 0 ? 0 : 3;
  return cornerDy < 0 ? 1 : 2;
}

// Appends at pieceCount without checking the room: a polyline of 4 points yields up to 5 pieces,
// three lines and two arcs, and pieces must hold them.
class PieceWriter {
 public:
  explicit PieceWriter(LinkRoute& r) : r_(r) {}
  void Line(TwipPoint a, TwipPoint b) {
    if (a == b) return;
    r_.pieces[static_cast<std::size_t>(r_.pieceCount++)] = {false, a.x, a.y, b.x, b.y, 0, 0};
  }
  void Arc(TwipPoint centre, std::int32_t radius, int quadrant) {
    if (radius <= 0) return;
    // An arc keeps its centre in the first point and leaves the second at zero; LinkZeichnen
    // passes the radius on in its place.
    r_.pieces[static_cast<std::size_t>(r_.pieceCount++)] = {true, centre.x, centre.y, 0,
                                                            0,    radius,   quadrant};
  }

 private:
  LinkRoute& r_;
};

// An axis-parallel polyline whose corners are quarter arcs of radius rho; every segment runs
// one pixel into the arc it meets so that line and arc overlap.
void RoundedPolyline(LinkRoute& route, const TwipPoint* pts, int n, std::int32_t rho, double px,
                     double py) {
  PieceWriter out(route);
  TwipPoint cur = pts[0];
  for (int j = 1; j + 1 < n; ++j) {
    const TwipPoint p = pts[j];
    const int inX = Sign(p.x - pts[j - 1].x), inY = Sign(p.y - pts[j - 1].y);
    const int outX = Sign(pts[j + 1].x - p.x), outY = Sign(pts[j + 1].y - p.y);
    const bool turns =
        (inX != 0 || inY != 0) && (outX != 0 || outY != 0) && (inX != outX || inY != outY);
    // Covers points in one line and repeated points. When start and target centre share an x, the
    // two middle points of a double L coincide, and the route becomes plain lines without arcs.
    if (!turns) {
      out.Line(cur, p);
      cur = p;
      continue;
    }
    // Going right and then down at (1000, 500) with rho 100 and pixels of 15 twips, the arc runs
    // from (900, 500) to (1000, 600) around (900, 600), in quadrant 0. The line before it ends at
    // x 915 and the next one starts at y 585.
    const TwipPoint arcStart{p.x - inX * rho, p.y - inY * rho};
    const TwipPoint arcEnd{p.x + outX * rho, p.y + outY * rho};
    out.Line(cur, {RoundTwips(arcStart.x + inX * px), RoundTwips(arcStart.y + inY * py)});
    const TwipPoint centre{arcStart.x + outX * rho, arcStart.y + outY * rho};
    out.Arc(centre, rho, QuadrantOf(inX - outX, inY - outY));
    cur = {RoundTwips(arcEnd.x - outX * px), RoundTwips(arcEnd.y - outY * py)};
  }
  out.Line(cur, pts[n - 1]);
}

}  // namespace

LinkRoute RouteLink(const RouteInput& in) {
  const ItemRect& a = in.from;
  const ItemRect& b = in.to;
  const double px = in.px, py = in.py;
  LinkRoute r;
  const TwipPoint ca{RoundTwips(a.Left + a.Width / 2.0), RoundTwips(a.Top + a.Height / 2.0)};
  const TwipPoint cb{RoundTwips(b.Left + b.Width / 2.0), RoundTwips(b.Top + b.Height / 2.0)};
  r.fromCentre = ca;
  r.toCentre = cb;
  // Source minus target: a negative dx means the target lies to the right, a negative dy that it
  // lies below.
  const std::int32_t dx = ca.x - cb.x, dy = ca.y - cb.y;
  const std::int32_t sz = in.pointerSize + in.pointerDistance;

  // Side by side only with at least 500 twips between the boxes; otherwise one above the other.
  bool horizontal = false;
  if (std::abs(dx) >= std::abs(dy)) {
    if (dx < 0) {
      horizontal = !(static_cast<float>(a.Right() + 500) > static_cast<float>(b.Left));
      r.direction = LinkDirection::Right;
    } else {
      horizontal = !(static_cast<float>(b.Right() + 500) > static_cast<float>(a.Left));
      r.direction = LinkDirection::Left;
    }
  }
  // Replaces the sideways direction set above when the gap was too small. Centres at equal height
  // count as Up.
  if (!horizontal) r.direction = dy < 0 ? LinkDirection::Down : LinkDirection::Up;

  // An L needs room for both of its legs; otherwise the double L is drawn.
  std::int16_t k = in.shape;
  const float p3 = 3.0f * static_cast<float>(in.pointerSize);
  // Shape 2 leaves vertically and arrives sideways, so it needs width; shape 1 is the reverse and
  // needs height. With widths 1000 and 2000 and a pointer size of 100, shape 2 needs centres at
  // least 1500 + 300 = 1800 apart.
  if (k == 2 && static_cast<float>(a.Width + b.Width) / 2.0f + p3 > std::fabs(float(dx))) k = 0;
  if (k == 1 && static_cast<float>(a.Height + b.Height) / 2.0f + p3 > std::fabs(float(dy))) k = 0;
  r.kind = k;
  r.straight = in.straight;

  // The target's edge facing the source. The double L turns halfway between start and this edge,
  // while r.end stops sz short of it to leave room for the pointer.
  std::int32_t edge = 0;
  switch (r.direction) {
    case LinkDirection::Down:
      r.start = {RoundTwips(ca.x + px), RoundTwips(a.Bottom() + py)};
      edge = b.Top;
      r.end = {cb.x, b.Top - sz};
      r.side = PointerSide::Top;
      break;
    case LinkDirection::Up:
      r.start = {RoundTwips(ca.x + px), RoundTwips(a.Top + py)};
      edge = b.Bottom();
      r.end = {cb.x, b.Bottom() + sz};
      r.side = PointerSide::Bottom;
      break;
    case LinkDirection::Right:
      r.start = {RoundTwips(a.Right() + px), ca.y};
      edge = b.Left;
      r.end = {b.Left - sz, cb.y};
      r.side = PointerSide::Left;
      break;
    case LinkDirection::Left:
      r.start = {RoundTwips(a.Left + px), ca.y};
      edge = b.Right();
      r.end = {b.Right() + sz, cb.y};
      r.side = PointerSide::Right;
      break;
  }
  const bool vertical = r.direction == LinkDirection::Down || r.direction == LinkDirection::Up;
  const TwipPoint s = r.start;

  if (in.straight) {
    PieceWriter(r).Line(s, r.end);
  } else if (k == 0) {
    r.radius = in.cornerRadius;
    if (vertical) {
      r.middle = RoundTwips((s.y + edge) / 2.0);
      const std::int32_t gap = std::abs(s.x - cb.x);
      // Both arcs share the cross leg, so each may take at most about half of it: a corner radius
      // of 100 with a gap of 120 becomes 60. A gap of 0 gives radius 0 and no arcs.
      if (gap < 2 * in.cornerRadius) r.radius = RoundTwips(gap / 2.0);
      const TwipPoint pts[] = {s, {s.x, r.middle}, {cb.x, r.middle}, r.end};
      RoundedPolyline(r, pts, 4, r.radius, px, py);
    } else {
      r.middle = RoundTwips((s.x + edge) / 2.0);
      const std::int32_t gap = std::abs(s.y - cb.y);
      if (gap < 2 * in.cornerRadius) r.radius = RoundTwips(gap / 2.0);
      const TwipPoint pts[] = {s, {r.middle, s.y}, {r.middle, cb.y}, r.end};
      RoundedPolyline(r, pts, 4, r.radius, px, py);
    }
  } else {
    r.radius = in.cornerRadius;
    TwipPoint from = s, to = r.end;
    if (k == 1 && vertical) {
      from = {s.x, ca.y};
      r.corner = {cb.x, ca.y};
    } else if (k == 1) {
      r.corner = {cb.x, s.y};
      to = cb;
      // The last leg now arrives from above or below instead of sideways, so the pointer moves to
      // that side of the target; the vertical shape 2 below does the opposite.
      r.side = dy <= 0 ? PointerSide::Top : PointerSide::Bottom;
    } else if (vertical) {
      r.corner = {s.x, cb.y};
      to = cb;
      r.side = dx > 0 ? PointerSide::Right : PointerSide::Left;
    } else {
      from = ca;
      r.corner = {ca.x, cb.y};
    }
    const TwipPoint pts[] = {from, r.corner, to};
    RoundedPolyline(r, pts, 3, r.radius, px, py);
  }

  // Goes by the side, not the direction, since an L may have changed it above.
  switch (r.side) {
    case PointerSide::Top:
      r.pointer = {cb.x, RoundTwips(b.Top - sz + py)};
      break;
    case PointerSide::Bottom:
      r.pointer = {cb.x, b.Bottom() + sz};
      break;
    case PointerSide::Left:
      r.pointer = {RoundTwips(b.Left - sz + px), cb.y};
      break;
    case PointerSide::Right:
      r.pointer = {b.Right() + sz, cb.y};
      break;
  }
  r.pointerRect.Width = RoundTwips(2.0 * in.pointerSize + px);
  r.pointerRect.Height = RoundTwips(2.0 * in.pointerSize + py);
  // The rectangle is centred on the pointer position: size 100 and a pixel of 15 give width 215,
  // and x 1000 gives a left edge of 892.
  r.pointerRect.Left = RoundTwips(r.pointer.x - r.pointerRect.Width / 2.0);
  r.pointerRect.Top = RoundTwips(r.pointer.y - r.pointerRect.Height / 2.0);
  return r;
}

TwipPoint LabelPlaceOnRoute(const LinkRoute& r, std::int32_t w, std::int32_t h, double px,
                            double py) {
  // Must be tested first: a straight route still carries its shape in kind but has no corner set.
  // The place may lie outside the surface; LinkZeichnen clamps it.
  if (r.straight)
    return {RoundTwips((r.start.x + r.end.x) / 2.0 - w / 2.0 + px),
            RoundTwips((r.start.y + r.end.y) / 2.0 - h / 2.0 + py)};
  if (r.kind != 0)
    return {RoundTwips(r.corner.x - w / 2.0 + px), RoundTwips(r.corner.y - h / 2.0 + py)};
  if (r.direction == LinkDirection::Down || r.direction == LinkDirection::Up)
    return {RoundTwips((r.start.x + r.toCentre.x) / 2.0 + px), RoundTwips(r.middle - h / 2.0 + py)};
  // The label is centred on the cross leg in x, and its top starts one pixel below the leg's
  // midpoint.
  return {RoundTwips(r.middle - w / 2.0 + px), RoundTwips((r.start.y + r.toCentre.y) / 2.0 + py)};
}

}  // namespace quorvel
