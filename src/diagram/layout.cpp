// The layered layout through the graph layout library's "dot" engine (a graph built in memory,
// laid out, its node positions read back and the graph freed), and the fitting of a drawing
// onto the surface.
#include "diagram/layout.h"

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace quorvel {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

// The library's error texts while a layout runs, instead of its standard error output.
std::string* g_layoutErrors = nullptr;

int CollectLayoutError(char* text) {
  if (g_layoutErrors && text && g_layoutErrors->size() < 1000) g_layoutErrors->append(text);
  return 0;
}

// One context for the program's life: making it loads the library's plugin list.
GVC_t* LayoutContext() {
  static GVC_t* const context = gvContext();
  return context;
}

std::string Inches(std::int32_t twips) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::max<std::int32_t>(twips, 1) / kTwipsPerInch);
  return text;
}

void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
            const_cast<char*>(""));
}

std::int32_t CeilTo(std::int64_t value, std::int32_t grid) {
  const std::int64_t g = std::max(grid, 1);
  return static_cast<std::int32_t>((value >= 0 ? (value + g - 1) / g : -((-value) / g)) * g);
}

std::int32_t FloorTo(std::int64_t value, std::int32_t grid) {
  const std::int64_t g = std::max(grid, 1);
  return static_cast<std::int32_t>((value >= 0 ? value / g : -((-value + g - 1) / g)) * g);
}

std::int32_t RoundTo(double value, std::int32_t grid) {
  const double g = std::max(grid, 1);
  return static_cast<std::int32_t>(std::nearbyint(value / g) * g);
}

}  // namespace

LayoutResult LayeredLayout(const LayoutInput& input) {
  LayoutResult result;
  const std::size_t count = input.nodes.size();
  if (count == 0) {
    result.ok = true;
    return result;
  }
  GVC_t* context = LayoutContext();
  if (!context) {
    result.error = "The graph layout library could not be started.";
    return result;
  }
  std::string errors;
  g_layoutErrors = &errors;
  agseterr(AGERR);
  const agusererrf previousHandler = agseterrf(CollectLayoutError);

  Agraph_t* graph = agopen(const_cast<char*>("arrange"), Agdirected, nullptr);
  Set(graph, "splines", "none");  // only the places are wanted; links are routed here
  Set(graph, "nodesep", Inches(input.nodeGap));
  Set(graph, "ranksep", Inches(input.layerGap));
  if (count > 1000) {
    // Fewer rounds of crossing reduction and of the placement's network simplex keep a large
    // diagram within seconds instead of minutes.
    Set(graph, "mclimit", "0.2");
    Set(graph, "nslimit", "0.2");
    Set(graph, "nslimit1", "0.2");
  }
  // Boxes of the given size with no text of their own.
  agattr(graph, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
  agattr(graph, AGNODE, const_cast<char*>("fixedsize"), const_cast<char*>("true"));
  agattr(graph, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
  Agsym_t* width = agattr(graph, AGNODE, const_cast<char*>("width"), const_cast<char*>("1"));
  Agsym_t* height = agattr(graph, AGNODE, const_cast<char*>("height"), const_cast<char*>("1"));

  std::vector<Agnode_t*> nodes(count);
  for (std::size_t i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "n%zu", i);
    nodes[i] = agnode(graph, name, 1);
    agxset(nodes[i], width, const_cast<char*>(Inches(input.nodes[i].width).c_str()));
    agxset(nodes[i], height, const_cast<char*>(Inches(input.nodes[i].height).c_str()));
  }
  // Each node with others beside it shares one layer with them.
  std::vector<Agraph_t*> sameLayer(count, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t owner = input.nodes[i].besideOf;
    if (owner < 0 || static_cast<std::size_t>(owner) >= count ||
        static_cast<std::size_t>(owner) == i)
      continue;
    Agraph_t*& layer = sameLayer[static_cast<std::size_t>(owner)];
    if (!layer) {
      char name[32];
      std::snprintf(name, sizeof name, "beside%d", static_cast<int>(owner));
      layer = agsubg(graph, name, 1);
      Set(layer, "rank", "same");
      agsubnode(layer, nodes[static_cast<std::size_t>(owner)], 1);
    }
    agsubnode(layer, nodes[i], 1);
  }
  for (const LayoutEdge& e : input.edges) {
    if (e.from < 0 || e.to < 0 || e.from == e.to) continue;
    if (static_cast<std::size_t>(e.from) >= count || static_cast<std::size_t>(e.to) >= count)
      continue;
    agedge(graph, nodes[static_cast<std::size_t>(e.from)], nodes[static_cast<std::size_t>(e.to)],
           nullptr, 1);
  }

  if (gvLayout(context, graph, "dot") == 0) {
    const boxf box = GD_bb(graph);
    result.topLeft.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const pointf centre = ND_coord(nodes[i]);
      const double x = (centre.x - box.LL.x) * kTwipsPerPoint - input.nodes[i].width / 2.0;
      const double y = (box.UR.y - centre.y) * kTwipsPerPoint - input.nodes[i].height / 2.0;
      result.topLeft[i] = {std::max(0, RoundTwips(x)), std::max(0, RoundTwips(y))};
    }
    gvFreeLayout(context, graph);
    result.ok = true;
  } else {
    result.error = errors.empty() ? "The graph layout library could not lay out the diagram."
                                  : "The graph layout library could not lay out the diagram: " +
                                        errors;
  }
  agclose(graph);
  agseterrf(previousHandler);
  g_layoutErrors = nullptr;
  return result;
}

bool MayFit(const std::vector<LayoutNode>& nodes, const FitRules& rules) {
  const double room = static_cast<double>(rules.limit) - std::max(rules.origin, 0);
  if (room <= 0) return nodes.empty();
  double area = 0;
  for (const LayoutNode& n : nodes) {
    if (n.width > room || n.height > room) return false;
    area += (static_cast<double>(n.width) + rules.gap) * (static_cast<double>(n.height) + rules.gap);
  }
  return area <= room * room;
}

FitResult FitLayout(const std::vector<LayoutNode>& nodes, const std::vector<TwipPoint>& topLeft,
                    const FitRules& rules) {
  FitResult fit;
  const std::size_t count = std::min(nodes.size(), topLeft.size());
  const std::int32_t grid = std::max(rules.grid, 1);
  const std::int32_t gap = CeilTo(std::max(rules.gap, 0), grid);
  const std::int32_t origin = CeilTo(std::max(rules.origin, 0), grid);
  const std::int64_t room = static_cast<std::int64_t>(rules.limit) - origin;
  fit.topLeft.assign(count, {origin, origin});
  if (count == 0) {
    fit.fits = true;
    return fit;
  }

  // The drawing from (0, 0) and its extent.
  std::int64_t minX = topLeft[0].x, minY = topLeft[0].y, maxX = 0, maxY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    minX = std::min<std::int64_t>(minX, topLeft[i].x);
    minY = std::min<std::int64_t>(minY, topLeft[i].y);
  }
  for (std::size_t i = 0; i < count; ++i) {
    maxX = std::max<std::int64_t>(maxX, topLeft[i].x - minX + nodes[i].width);
    maxY = std::max<std::int64_t>(maxY, topLeft[i].y - minY + nodes[i].height);
  }
  fit.neededWidth = static_cast<std::int32_t>(std::min<std::int64_t>(maxX, INT32_MAX));
  fit.neededHeight = static_cast<std::int32_t>(std::min<std::int64_t>(maxY, INT32_MAX));

  // Rows: boxes whose vertical extents overlap, from the top down.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return topLeft[a].y != topLeft[b].y ? topLeft[a].y < topLeft[b].y : a < b;
  });
  struct Row {
    std::int64_t top = 0, bottom = 0;  // in the drawing
    std::vector<std::size_t> members;
  };
  std::vector<Row> rows;
  for (const std::size_t i : order) {
    const std::int64_t top = topLeft[i].y - minY;
    const std::int64_t bottom = top + nodes[i].height;
    if (rows.empty() || top >= rows.back().bottom) rows.push_back({top, bottom, {}});
    rows.back().bottom = std::max(rows.back().bottom, bottom);
    rows.back().members.push_back(i);
  }

  // A row wider than the surface is wrapped into lines packed from the left, one below the
  // other: the layers stay in their order from top to bottom.
  struct Line {
    std::vector<std::size_t> members;
    std::vector<std::int64_t> packedLeft;  // empty for a row in one line
    std::int64_t height = 0;
  };
  std::vector<std::vector<Line>> lines(rows.size());
  std::vector<std::int64_t> rowHeight(rows.size());
  auto offsetInRow = [&](std::size_t row, std::size_t i) {  // down to the grid: rows do not grow
    return FloorTo(topLeft[i].y - minY - rows[row].top, grid);
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::size_t>& members = rows[r].members;
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
      return topLeft[a].x != topLeft[b].x ? topLeft[a].x < topLeft[b].x : a < b;
    });
    std::int64_t packed = origin;  // the row packed from the left
    for (const std::size_t i : members) packed = CeilTo(packed + nodes[i].width + gap, grid);
    const bool wrap = packed - gap > rules.limit;
    std::int64_t x = origin;
    for (const std::size_t i : members) {
      if (lines[r].empty() || (wrap && x > origin && x + nodes[i].width > rules.limit)) {
        lines[r].emplace_back();
        x = origin;
      }
      Line& line = lines[r].back();
      line.members.push_back(i);
      if (wrap) line.packedLeft.push_back(x);
      x = CeilTo(x + nodes[i].width + gap, grid);
      line.height = std::max<std::int64_t>(line.height, offsetInRow(r, i) + nodes[i].height);
    }
    std::int64_t lineTop = 0;  // as the lines are placed below
    for (std::size_t l = 1; l < lines[r].size(); ++l)
      lineTop = CeilTo(lineTop + lines[r][l - 1].height + gap, grid);
    rowHeight[r] = lineTop + lines[r].back().height;
  }

  // Vertically: the room between the rows shrinks by one factor when the drawing is too tall,
  // but never below the gap.
  std::int64_t rowsHeight = 0, spaces = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rowsHeight += rowHeight[r];
    if (r > 0) spaces += rows[r].top - rows[r - 1].bottom;
  }
  double squeezeY = 1;
  if (rowsHeight + spaces > room && spaces > 0)
    squeezeY = std::max(0.0, static_cast<double>(room - rowsHeight) / static_cast<double>(spaces));
  const double squeezeX = maxX > room ? static_cast<double>(room) / static_cast<double>(maxX) : 1.0;

  // Each row's top on the surface: the squeezed place, on the grid, at least the gap below the
  // row above; then pulled back up from the surface's lower edge where that overshoots.
  std::vector<std::int64_t> rowTop(rows.size());
  std::int64_t previousBottom = -1;
  double wanted = origin;  // where the row would start, squeezed
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) wanted += (rows[r].top - rows[r - 1].bottom) * squeezeY;
    std::int64_t top = CeilTo(static_cast<std::int64_t>(std::llround(wanted)), grid);
    if (previousBottom >= 0) top = std::max<std::int64_t>(top, CeilTo(previousBottom + gap, grid));
    top = std::max<std::int64_t>(top, origin);
    wanted += static_cast<double>(rowHeight[r]);
    rowTop[r] = top;
    previousBottom = top + rowHeight[r];
  }
  std::int64_t lowerEdge = rules.limit;
  for (std::size_t r = rows.size(); r-- > 0;) {
    rowTop[r] = std::min<std::int64_t>(rowTop[r], FloorTo(lowerEdge - rowHeight[r], grid));
    lowerEdge = rowTop[r] - gap;
  }

  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::int64_t lineTop = rowTop[r];
    for (const Line& line : lines[r]) {
      const std::vector<std::size_t>& members = line.members;
      std::vector<std::int64_t> left = line.packedLeft;
      if (left.empty()) {
        // One line: scaled positions on the grid, pushed right where boxes come closer than
        // the gap, then pulled back left from the surface's edge.
        left.resize(members.size());
        for (std::size_t k = 0; k < members.size(); ++k) {
          std::int64_t x = origin + RoundTo((topLeft[members[k]].x - minX) * squeezeX, grid);
          if (k > 0)
            x = std::max<std::int64_t>(
                x, CeilTo(left[k - 1] + nodes[members[k - 1]].width + gap, grid));
          left[k] = std::max<std::int64_t>(x, origin);
        }
        std::int64_t edge = rules.limit;
        for (std::size_t k = members.size(); k-- > 0;) {
          left[k] = std::min<std::int64_t>(left[k], FloorTo(edge - nodes[members[k]].width, grid));
          edge = left[k] - gap;
        }
      }
      for (std::size_t k = 0; k < members.size(); ++k) {
        const std::size_t i = members[k];
        fit.topLeft[i].x =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(left[k], INT32_MIN, INT32_MAX));
        fit.topLeft[i].y = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(lineTop + offsetInRow(r, i), INT32_MIN, INT32_MAX));
      }
      lineTop = CeilTo(lineTop + line.height + gap, grid);
    }
  }

  fit.fits = true;
  for (std::size_t i = 0; i < count; ++i) {
    const TwipPoint p = fit.topLeft[i];
    if (p.x < origin || p.y < origin ||
        static_cast<std::int64_t>(p.x) + nodes[i].width > rules.limit ||
        static_cast<std::int64_t>(p.y) + nodes[i].height > rules.limit)
      fit.fits = false;
  }
  return fit;
}

}  // namespace quorvel
