// Arrange Diagram and the growing of a neighbourhood: the diagram's boxes handed to the layered
// layout as sizes and links, the positions taken back onto the grid and the surface, links
// routed again and link labels put on their routes; the instances around an instance found by
// following its links, added as boxes and laid out around its box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "diagram/diagram.h"
#include "diagram/neighbourhood.h"

namespace quorvel {

// Node k of the result stands for boxes[k], and callers use the same index to take positions back.
// Only the given boxes take part, so the same code serves the whole diagram and a single
// neighbourhood.
LayoutInput Diagram::LayoutInputOf(const std::vector<std::int32_t>& boxes) const {
  LayoutInput input;
  std::unordered_map<std::int32_t, std::int32_t> nodeOf;  // box -> node
  nodeOf.reserve(boxes.size());
  input.nodes.reserve(boxes.size());
  for (const std::int32_t b : boxes) {
    nodeOf.emplace(b, static_cast<std::int32_t>(input.nodes.size()));
    input.nodes.push_back({Box(b).Width, Box(b).Height, -1});
  }
  const InstanceTable& table = session_.table;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const DiagramBox& box = Box(boxes[k]);
    // Instance numbers start at 1, so a number outside 1 to Size() has no owner to look up. An
    // attribute box whose owner is not among the given boxes is laid out without a besideOf.
    if (!box.BoxIsAttribute || box.BoxInstance < 1 || box.BoxInstance > table.Size()) continue;
    const auto owner = nodeOf.find(table[box.BoxInstance].TextBoxIndex());
    if (owner != nodeOf.end()) input.nodes[k].besideOf = owner->second;
  }
  for (std::int32_t i = 1; i <= LinkCount(); ++i) {
    // A link becomes an edge only if both its ends are in the set; links leading out to other
    // boxes do not influence the layout.
    const auto from = nodeOf.find(Link(i).FromBox);
    const auto to = nodeOf.find(Link(i).ToBox);
    if (from != nodeOf.end() && to != nodeOf.end()) input.edges.push_back({from->second, to->second});
  }
  const FitRules rules = ArrangeRules();
  // With a gap of 150, radius 200, pointer size 60 and distance 30, the layer gap below is the
  // larger of 600 and 400 + 60 + 60 + 150 = 670. A negative pointer distance counts as 0, so it
  // cannot shrink that room.
  input.nodeGap = 2 * rules.gap;
  // Room between layers for a double-L route's two bends and the pointer.
  input.layerGap = std::max<std::int32_t>(
      4 * rules.gap, 2 * Graphics.CornerRadius + Graphics.PointerSize +
                         2 * std::max<std::int32_t>(Graphics.PointerDistance, 0) + rules.gap);
  return input;
}

FitRules Diagram::ArrangeRules() const {
  FitRules rules;
  // The grid is 1 when snapping is off or the width is not positive, never 0, because
  // ArrangeAround divides by it.
  rules.grid = settings_.SnapToGrid && Graphics.GridWidth > 0 ? Graphics.GridWidth : 1;
  // Ten pixels between boxes: their frames and a link's bend fit in between.
  rules.gap = std::max(Px(10), Px(2 * Graphics.LineThickness + 2));
  // The surface's left and top margin equals the gap between boxes.
  rules.origin = rules.gap;
  rules.limit = kMaxTwips;
  return rules;
}

// Callers place the boxes first, as the labels follow the routes between them. With all set, the
// box list is ignored; otherwise a link counts if at least one of its ends is in the list.
void Diagram::PutLinkLabelsOnRoutes(const std::vector<std::int32_t>& boxes, bool all) {
  std::unordered_set<std::int32_t> touched(boxes.begin(), boxes.end());
  for (std::int32_t i = 1; i <= LinkCount(); ++i) {
    const LinkRecord& link = Link(i);
    if (link.LabelIndex < 1 || link.LabelIndex > LabelCount()) continue;
    if (!all && !touched.count(link.FromBox) && !touched.count(link.ToBox)) continue;
    DiagramLabel& label = Label(link.LabelIndex);
    const TwipPoint place =
        LabelPlaceOnRoute(RouteOf(link), label.Width, label.Height, tppX_, tppY_);
    // Copied before the move, so that the diagram is marked changed only when a label really ends
    // up elsewhere.
    const ItemRect before = label;
    label.Left = std::clamp(place.x, 0, kMaxTwips);
    label.Top = std::clamp(place.y, 0, kMaxTwips);
    if (!before.SamePlace(label)) changed_ = true;
  }
}

// Returns true once the layout has been applied. Each refusal comes before the first box is
// touched, which is what lets the messages say that nothing was moved.
bool Diagram::ArrangeDiagram() {
  CloseOpenSteps();
  if (BoxCount() < 1) return false;
  std::vector<std::int32_t> boxes(static_cast<std::size_t>(BoxCount()));
  for (std::int32_t b = 1; b <= BoxCount(); ++b) boxes[static_cast<std::size_t>(b - 1)] = b;
  const LayoutInput input = LayoutInputOf(boxes);
  if (!MayFit(input.nodes, ArrangeRules())) {
    platform_.MsgBox("The boxes of the diagram take more room than the drawing surface of 32767 x "
                     "32767 twips has. Nothing was moved.",
                     kTrellith, MsgIcon::Exclamation);
    return false;
  }
  const LayoutResult laid = LayeredLayout(input);
  if (!laid.ok) {
    platform_.MsgBox(laid.error, kTrellith, MsgIcon::Exclamation);
    return false;
  }
  const FitResult fit = FitLayout(input.nodes, laid.topLeft, ArrangeRules());
  if (!fit.fits) {
    platform_.MsgBox("The arranged diagram needs " + std::to_string(fit.neededWidth) + " x " +
                         std::to_string(fit.neededHeight) +
                         " twips and does not fit the drawing surface of at most 32767 x 32767 "
                         "twips, even squeezed. Nothing was moved.",
                     kTrellith, MsgIcon::Exclamation);
    return false;
  }
  // Opened only after the last refusal, so a failed attempt starts no step; the label moves below
  // belong to the same step as the boxes.
  const Step step(*this, "Arrange");
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    DiagramBox& box = Box(boxes[k]);
    if (box.Left != fit.topLeft[k].x || box.Top != fit.topLeft[k].y) changed_ = true;
    box.Left = fit.topLeft[k].x;
    box.Top = fit.topLeft[k].y;
  }
  PutLinkLabelsOnRoutes(boxes, true);
  MachMaFrisch();
  return true;
}

// ---- neighbourhoods ----

std::vector<std::int32_t> Diagram::Neighbourhood(std::int32_t box, int depth, Neighbours which,
                                                 std::size_t cap) {
  // A breadth-first search from the box's instance: each level follows the links of the instances
  // reached by the one before, so nearer instances come first in the result. An attribute box, a
  // number out of range or a cap of 0 gives an empty list.
  std::vector<std::int32_t> found;
  if (box < 1 || box > BoxCount() || Box(box).BoxIsAttribute || cap == 0) return found;
  EnsureInstanceIndexes();
  const InstanceTable& table = session_.table;
  const std::int32_t start = Box(box).BoxInstance;
  if (start < 1 || start > table.Size()) return found;
  depth = std::clamp(depth, 1, NeighbourhoodDialog::kMaxDepth);
  std::unordered_set<std::int32_t> seen{start};
  std::unordered_set<std::int32_t> names;  // first record of each name chosen
  std::vector<std::int32_t> frontier{start}, next;
  // An instance already on the diagram is not reported but is still followed. If A leads to B and
  // B to C, with B shown, depth 1 finds nothing and depth 2 finds C. Records sharing a name are
  // reported once, though each is followed; the seen set ends cycles.
  auto visit = [&](std::int32_t r) {
    if (r < 1 || r > table.Size() || !seen.insert(r).second) return;
    next.push_back(r);
    if (!ShownOnDiagram(r) && names.insert(firstOfName_[static_cast<std::size_t>(r)]).second)
      found.push_back(r);
  };
  for (int level = 1; level <= depth && !frontier.empty(); ++level) {
    next.clear();
    for (const std::int32_t i : frontier) {
      // Referring skips the first list and Referred the second; any other value follows both.
      if (which != Neighbours::Referring)
        for (const std::int32_t r : table[i].RelatedIndexList()) visit(r);
      if (which != Neighbours::Referred)
        for (const std::int32_t r : table[i].RelatingIndexList()) visit(r);
      // Checked after each instance, not in visit, so found can overshoot and is cut back: with a
      // cap of 5, going from 4 to 7 leaves the first 5.
      if (found.size() >= cap) {
        found.resize(cap);
        return found;
      }
    }
    frontier.swap(next);
  }
  return found;
}

// The centre is node 0 and stays where it is; only the added boxes move. They must already have
// places and links, since the links shape the layout and an early return leaves the places as they
// are.
void Diagram::ArrangeAround(std::int32_t centre, const std::vector<std::int32_t>& added) {
  std::vector<std::int32_t> boxes{centre};
  boxes.insert(boxes.end(), added.begin(), added.end());
  const LayoutInput input = LayoutInputOf(boxes);
  // Where they cannot fit around it, or the layout fails, the boxes stay at their free places.
  if (!MayFit(input.nodes, ArrangeRules())) return;
  const LayoutResult laid = LayeredLayout(input);
  if (!laid.ok) return;
  FitRules rules = ArrangeRules();
  rules.origin = 0;
  rules.limit = INT32_MAX / 4;  // placed relative to the centre box, not squeezed
  const FitResult fit = FitLayout(input.nodes, laid.topLeft, rules);
  if (!fit.fits) return;
  // The layout moved so that the centre box keeps its place (to the grid's nearest point).
  const std::int32_t g = rules.grid;
  // Rounding the shift to whole grid steps keeps positions that lie on the grid on it. With a grid
  // of 150, a centre at 1000 and its node at 300, the shift of 700 becomes 750.
  auto toGrid = [g](std::int32_t v) {
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(v) / g)) * g;
  };
  const std::int32_t dx = toGrid(Box(centre).Left - fit.topLeft[0].x);
  const std::int32_t dy = toGrid(Box(centre).Top - fit.topLeft[0].y);
  // The inner max keeps the upper bound from falling below 0 for a box larger than the surface,
  // which std::clamp does not allow. Clamping can push boxes onto each other; the loop further
  // down separates them.
  for (std::size_t k = 1; k < boxes.size(); ++k) {
    DiagramBox& box = Box(boxes[k]);
    box.Left = std::clamp(fit.topLeft[k].x + dx, 0, std::max(0, kMaxTwips - box.Width));
    box.Top = std::clamp(fit.topLeft[k].y + dy, 0, std::max(0, kMaxTwips - box.Height));
  }
  // Where a place in the layout is taken by a box or label already there, the nearest free one.
  const std::int32_t room = Px(Graphics.LineThickness + 1);
  // Boxes closer than room count as overlapping, while a distance of exactly room does not: with
  // room 30 and a right edge at 500, a left edge at 529 collides and one at 530 is free.
  auto overlaps = [room](const ItemRect& a, const ItemRect& b) {
    return a.Left < b.Right() + room && b.Left < a.Right() + room && a.Top < b.Bottom() + room &&
           b.Top < a.Bottom() + room;
  };
  // Boxes are moved one at a time, so later ones are tested against the new places. Of two added
  // boxes that collide, the first moves and the second may then stay.
  for (std::size_t k = 1; k < boxes.size(); ++k) {
    const std::int32_t b = boxes[k];
    DiagramBox& box = Box(b);
    bool taken = false;
    for (std::int32_t o = 1; o <= BoxCount() && !taken; ++o) taken = o != b && overlaps(box, Box(o));
    for (std::int32_t l = 1; l <= LabelCount() && !taken; ++l) taken = overlaps(box, Label(l));
    if (!taken) continue;
    const TwipPoint place = NearestFreePlace(box.Left, box.Top, box.Width, box.Height, b);
    box.Left = place.x;
    box.Top = place.y;
  }
}

// Returns how many boxes were added, 0 if the active item is not a usable box or nothing new was
// found.
std::int32_t Diagram::AddNeighbourhood(int depth, Neighbours which, std::size_t cap,
                                       const std::string& stepName) {
  CloseOpenSteps();
  if (!ActiveIsBox || ActiveBox < 1 || ActiveBox > BoxCount() || Box(ActiveBox).BoxIsAttribute)
    return 0;
  const std::vector<std::int32_t> instances = Neighbourhood(ActiveBox, depth, which, cap);
  if (instances.empty()) return 0;
  capacityWarned_ = false;
  const Step step(*this, stepName);
  // Kept because the active box is set back to it at the end.
  const std::int32_t centre = ActiveBox;
  std::vector<std::int32_t> added;
  for (const std::int32_t instance : instances) {
    // A full diagram ends the adding, but the boxes made so far are kept, linked and arranged.
    if (!RoomFor(static_cast<std::size_t>(BoxCount()), "boxes")) break;
    const std::int32_t b = AppendInstanceBox(instance);
    // First at a free place below the active box, so that no box lies on another while the
    // links are made.
    const DiagramBox& c = Box(centre);
    // Centred under the active box: with its left at 1000, width 800 and a new box 400 wide, the
    // wanted left is 1000 + 400 - 200 = 1200. Passing b names the box being placed, which already
    // exists.
    const TwipPoint place =
        NearestFreePlace(c.Left + c.Width / 2.0 - Box(b).Width / 2.0, c.Bottom() + 600.0,
                         Box(b).Width, Box(b).Height, b);
    Box(b).Left = place.x;
    Box(b).Top = place.y;
    added.push_back(b);
  }
  // Runs after all boxes are appended, so that links between two new boxes can be made as well.
  // The count is tested anew each time because it may drop during the loop.
  for (const std::int32_t b : added)
    if (b <= BoxCount()) KästchenVerbinden(b, settings_.ColorFore);
  // Numbers beyond the count no longer name a box and must go before ArrangeAround uses them as
  // indexes.
  added.erase(std::remove_if(added.begin(), added.end(), [&](std::int32_t b) { return b > BoxCount(); }),
              added.end());
  if (!added.empty()) {
    ArrangeAround(centre, added);
    PutLinkLabelsOnRoutes(added, false);
  }
  ActiveBox = centre;
  ActiveIsBox = true;
  session_.window.EnableButton("Liste");
  session_.window.EnableButton("RemoveEntity");
  // The item list no longer offers what was added.
  StepListModeBack();
  ListeUmschalten();
  MachMaFrisch();
  return static_cast<std::int32_t>(added.size());
}

// One level along the related lists, limited only by the diagram's own maximum of items.
void Diagram::mnuAddAllRelated_Click() {
  AddNeighbourhood(1, Neighbours::Referred, static_cast<std::size_t>(kMaxDiagramItems),
                   "Add All Related");
}

// The same in the opposite direction, along the relating lists.
void Diagram::mnuAddAllRelating_Click() {
  AddNeighbourhood(1, Neighbours::Referring, static_cast<std::size_t>(kMaxDiagramItems),
                   "Add All Relating");
}

// Makes the same test of the active box as AddNeighbourhood, so the dialog does not open where
// nothing could be added.
void Diagram::mnuAddNeighbourhood_Click() {
  if (!ActiveIsBox || ActiveBox < 1 || ActiveBox > BoxCount() || Box(ActiveBox).BoxIsAttribute)
    return;
  NeighbourhoodDialog dialog(*this);
  Host->AskNeighbourhood(dialog);
}

}  // namespace quorvel
