// The layered layout behind Arrange Diagram and the growing of a neighbourhood, as plain data:
// box sizes and the links between them go in, box positions come out. LayeredLayout asks the
// graph layout library for a drawing in layers from referring to referred boxes; FitLayout
// puts that drawing onto the surface: on the grid, within 0..kMaxTwips, with room between
// boxes, squeezed where it is too large, or refused when even that does not fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagramtables.h"
#include "diagram/routegeometry.h"

namespace quorvel {

struct LayoutNode {
  std::int32_t width = 0;  // twips
  std::int32_t height = 0;
  // Another node (0-based) this one is kept beside in the same layer, -1 for none: an
  // attribute box beside its instance box.
  std::int32_t besideOf = -1;
};

struct LayoutEdge {
  std::int32_t from = 0;  // 0-based node indexes; the referring node is laid out above
  std::int32_t to = 0;
};

struct LayoutInput {
  std::vector<LayoutNode> nodes;
  std::vector<LayoutEdge> edges;
  std::int32_t nodeGap = 300;  // twips between neighbours in a layer
  std::int32_t layerGap = 600;  // twips between layers
};

struct LayoutResult {
  bool ok = false;
  std::string error;               // why the layout failed
  std::vector<TwipPoint> topLeft;  // per node, the drawing's top-left corner at (0, 0)
};

// One drawing in layers; links point downwards where the links allow (a cycle cannot).
LayoutResult LayeredLayout(const LayoutInput& input);

struct FitRules {
  std::int32_t grid = 1;    // positions are multiples of it (1: whole twips)
  std::int32_t gap = 150;   // at least this much room between boxes, a multiple of the grid
  std::int32_t origin = 150;  // the top-left corner of the placed drawing, a multiple of the grid
  std::int32_t limit = kMaxTwips;  // no box reaches beyond it
};

struct FitResult {
  bool fits = false;
  std::vector<TwipPoint> topLeft;
  // The drawing's extent before squeezing (from the origin), for the refusal's message.
  std::int32_t neededWidth = 0;
  std::int32_t neededHeight = 0;
};

// False when the boxes with the gap around each take more room than the surface has: no layout
// of them can fit, and none need be made (a layout of thousands of boxes takes long).
bool MayFit(const std::vector<LayoutNode>& nodes, const FitRules& rules);

// The drawing placed from the origin on: rows of boxes (boxes whose heights overlap) keep their
// order from top to bottom and, within a row, from left to right; a drawing wider or taller than
// the surface is squeezed (the room between rows and the horizontal positions scaled, then each
// row pushed apart to the gap). Refused when a row or the rows do not fit even so.
FitResult FitLayout(const std::vector<LayoutNode>& nodes, const std::vector<TwipPoint>& topLeft,
                    const FitRules& rules);

}  // namespace quorvel
