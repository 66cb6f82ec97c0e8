// Which links a box has, finding or creating their records, drawing their routes and pointers,
// removing the links of a box, and the frames of instance boxes. Every drawing on the surface is
// a stroke that a later drawing of the same link or frame replaces; drawing in the background
// colour removes it.
#include <algorithm>

#include "diagram/diagram.h"

namespace quorvel {

// ---- strokes ----

std::int32_t Diagram::BeginStroke(std::int32_t previous) {
  KillStroke(previous);
  strokes_.push_back({static_cast<std::uint32_t>(strokeItems_.size()), 0, true});
  return static_cast<std::int32_t>(strokes_.size());
}

void Diagram::EndStroke(std::int32_t id) {
  Stroke& s = strokes_[static_cast<std::size_t>(id - 1)];
  s.count = static_cast<std::uint32_t>(strokeItems_.size()) - s.begin;
}

void Diagram::KillStroke(std::int32_t& id) {
  if (id > 0 && id <= static_cast<std::int32_t>(strokes_.size())) {
    Stroke& s = strokes_[static_cast<std::size_t>(id - 1)];
    if (s.alive) deadItems_ += s.count;
    s.alive = false;
  }
  id = 0;
}

void Diagram::ClearSurface() {
  strokes_.clear();
  strokeItems_.clear();
  deadItems_ = 0;
  for (LinkRecord& l : links_) l.StrokeId = 0;
  for (DiagramBox& b : boxes_) b.FrameStrokeId = 0;
}

// Drops replaced drawings once they outweigh the live ones; ids change, their owners follow.
void Diagram::CompactStrokes() {
  if (deadItems_ < 4096 || deadItems_ < strokeItems_.size() / 2) return;
  std::vector<std::int32_t> newId(strokes_.size() + 1, 0);
  std::vector<Stroke> strokes;
  std::vector<DisplayItem> items;
  items.reserve(strokeItems_.size() - deadItems_);
  for (std::size_t i = 0; i < strokes_.size(); ++i) {
    const Stroke& s = strokes_[i];
    if (!s.alive) continue;
    strokes.push_back({static_cast<std::uint32_t>(items.size()), s.count, true});
    items.insert(items.end(), strokeItems_.begin() + s.begin,
                 strokeItems_.begin() + s.begin + s.count);
    newId[i + 1] = static_cast<std::int32_t>(strokes.size());
  }
  for (LinkRecord& l : links_) l.StrokeId = newId[static_cast<std::size_t>(l.StrokeId)];
  for (DiagramBox& b : boxes_) b.FrameStrokeId = newId[static_cast<std::size_t>(b.FrameStrokeId)];
  strokes_ = std::move(strokes);
  strokeItems_ = std::move(items);
  deadItems_ = 0;
}

// ---- frames ----

void Diagram::DrawFrame(std::int32_t b, std::int32_t color) {
  DiagramBox& box = Box(b);
  if (color == settings_.ColorBack) {
    KillStroke(box.FrameStrokeId);
    return;
  }
  const std::int16_t d = Graphics.LineThickness;
  box.FrameStrokeId = BeginStroke(box.FrameStrokeId);
  DisplayItem frame;
  frame.kind = DrawKind::Rect;
  frame.width = d;
  frame.color = color;
  frame.x1 = box.Left - Px(d);
  frame.y1 = box.Top - Py(d);
  frame.x2 = box.Right() + Px(d);
  frame.y2 = box.Bottom() + Py(d);
  strokeItems_.push_back(frame);
  EndStroke(box.FrameStrokeId);
  CompactStrokes();
}

// ---- which links a box has ----

void Diagram::KästchenVerbinden(std::int32_t b, std::int32_t color) {
  if (b < 1 || b > BoxCount()) return;
  EnsureInstanceIndexes();
  const DiagramBox& box = Box(b);
  const std::int32_t i = box.BoxInstance;
  if (i < 1 || i > session_.table.Size()) return;
  const clsEntity& e = session_.table[i];
  auto draw = [&](std::int32_t from, std::int32_t to) {
    // A link needs a box at both ends; an instance shown only by attribute boxes has none.
    if (from < 1 || to < 1) return;
    LinkZeichnen(from, to, color, from == DraggedBox || to == DraggedBox);
  };
  auto instanceBox = [&](std::int32_t r) -> std::int32_t {
    if (r < 1 || r >= static_cast<std::int32_t>(boxesOfInstance_.size())) return 0;
    if (boxesOfInstance_[static_cast<std::size_t>(r)] == 0) return 0;
    return session_.table[r].TextBoxIndex();
  };

  if (box.BoxIsAttribute) {
    draw(e.TextBoxIndex(), b);
    return;
  }
  for (const std::int32_t r : e.RelatedIndexList()) draw(b, instanceBox(r));
  if (e.CountAttributes() >= 1) {
    const auto it = attributeBoxes_.find(i);
    if (it != attributeBoxes_.end()) {
      const std::vector<std::int32_t> attributeBoxes = it->second;  // drawing may add labels
      for (const std::int32_t j : attributeBoxes) draw(b, j);
    }
  }
  for (const std::int32_t r : e.RelatingIndexList()) draw(instanceBox(r), b);
}

// ---- one link ----

LinkRoute Diagram::RouteOf(const LinkRecord& link) const {
  RouteInput in;
  in.from = Box(link.FromBox);
  in.to = Box(link.ToBox);
  in.shape = link.Shape;
  in.straight = settings_.StraightConnections;
  in.cornerRadius = Graphics.CornerRadius;
  in.pointerSize = Graphics.PointerSize;
  in.pointerDistance = Graphics.PointerDistance;
  in.px = tppX_;
  in.py = tppY_;
  return RouteLink(in);
}

void Diagram::LinkZeichnen(std::int32_t fromBox, std::int32_t toBox, std::int32_t color,
                           bool touchesDragged) {
  std::int32_t index = FindLink(fromBox, toBox);
  const bool newLink = index == 0;
  if (newLink) {
    if (!RoomFor(static_cast<std::size_t>(LinkCount()), "links")) return;
    links_.emplace_back();
    changed_ = true;
    index = LinkCount();
    Link(index).FromBox = fromBox;
    Link(index).ToBox = toBox;
    linkByPair_.emplace(PairKey(fromBox, toBox), index);
    const std::int32_t labelsBefore = LabelCount();
    bool mandatory = true;
    if (settings_.AutoLabel) mandatory = Labels->LookupLinkLabel(fromBox, toBox);
    // The lookup may have shown a window in which the diagram changed; find the record again.
    index = FindLink(fromBox, toBox);
    if (index == 0) return;
    if (!mandatory) Link(index).Style = 2;
    Link(index).LabelIndex = LabelCount() > labelsBefore ? LabelCount() : 0;
  }

  const std::int16_t thickness = Graphics.LineThickness;
  LinkRecord& link = Link(index);
  PointerShape& pointer = link.Pointer;
  pointer.BorderColor = color;
  pointer.FillColor = Graphics.HollowPointer ? settings_.ColorBack : color;
  pointer.BorderWidth = thickness;

  const LinkRoute route = RouteOf(link);
  static_cast<ItemRect&>(pointer) = route.pointerRect;

  // A new link's label starts at its place on the route; later it follows the moved boxes.
  if ((touchesDragged || newLink) && link.LabelIndex > 0 && link.LabelIndex <= LabelCount()) {
    DiagramLabel& label = Label(link.LabelIndex);
    const TwipPoint place = LabelPlaceOnRoute(route, label.Width, label.Height, tppX_, tppY_);
    label.Left = std::clamp(place.x, 0, kMaxTwips);
    label.Top = std::clamp(place.y, 0, kMaxTwips);
  }

  pointer.Visible = color != settings_.ColorBack;
  if (!pointer.Visible) {
    KillStroke(link.StrokeId);
    return;
  }
  const LineStyle style =
      Graphics.OptionalDotted && link.Style == 2 ? LineStyle::Dotted : LineStyle::Solid;
  link.StrokeId = BeginStroke(link.StrokeId);
  for (int p = 0; p < route.pieceCount; ++p) {
    const RoutePiece& piece = route.pieces[static_cast<std::size_t>(p)];
    DisplayItem item;
    item.kind = piece.arc ? DrawKind::Arc : DrawKind::Line;
    item.style = style;
    item.width = thickness;
    item.color = color;
    item.x1 = piece.x1;
    item.y1 = piece.y1;
    item.x2 = piece.arc ? piece.radius : piece.x2;
    item.y2 = piece.y2;
    item.quadrant = piece.quadrant;
    strokeItems_.push_back(item);
  }
  EndStroke(link.StrokeId);
  CompactStrokes();
}

// ---- removing the links of a box ----

void Diagram::RemoveLinkLabel(std::int32_t l) {
  if (l < 1 || l > LabelCount()) return;
  const std::int32_t count = LabelCount();
  if (l < count) {
    // Later labels move down one place, contents and all; their links follow.
    for (std::int32_t m = l; m < count; ++m) {
      Label(m) = Label(m + 1);
      for (std::int32_t k = 1; k <= LinkCount(); ++k)
        if (Link(k).LabelIndex == m + 1) Link(k).LabelIndex = m;
    }
  }
  labels_.pop_back();
  zOrder_.erase(std::remove_if(zOrder_.begin(), zOrder_.end(),
                               [&](const ItemRef& r) { return r.isLabel && r.index == count; }),
                zOrder_.end());
  if (l == count && count < 2) {
    ActiveLabel = 0;
    ActiveIsBox = true;
  } else if (ActiveLabel > LabelCount()) {
    ActiveLabel = 0;
  }
}

void Diagram::LinkLöschen(std::int32_t box) {
  const std::int32_t countOnEntry = LinkCount();
  for (std::int32_t i = 1; i <= countOnEntry && i <= LinkCount();) {
    LinkRecord& link = Link(i);
    if (link.FromBox != box && link.ToBox != box) {
      ++i;
      continue;
    }
    KillStroke(link.StrokeId);
    const std::int32_t label = link.LabelIndex;
    // The records after it move down one place (pointers with them), and place i is looked
    // at again.
    links_.erase(links_.begin() + i);
    RemoveLinkLabel(label);
  }
  RebuildLinkIndex();
}

}  // namespace quorvel
