// Arrange Diagram and growing a neighbourhood: the layered layout and its fitting onto the
// surface as plain data (no overlap, within the surface, on the grid, links pointing one way,
// squeezed or refused when too large), the command on a diagram as one undoable step, and the
// neighbourhood's instances per depth, direction and cap.
#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"
#include "diagram/layout.h"
#include "diagram/neighbourhood.h"

namespace quorvel {
namespace {

bool Overlap(const ItemRect& a, const ItemRect& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

std::vector<ItemRect> Placed(const std::vector<LayoutNode>& nodes,
                             const std::vector<TwipPoint>& at) {
  std::vector<ItemRect> out;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    out.push_back({at[i].x, at[i].y, nodes[i].width, nodes[i].height});
  return out;
}

// No two boxes overlap, every box within 0..limit, every corner on the grid.
void ExpectTidy(const std::vector<ItemRect>& boxes, std::int32_t grid,
                std::int32_t limit = kMaxTwips) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ItemRect& a = boxes[i];
    EXPECT_GE(a.Left, 0) << i;
    EXPECT_GE(a.Top, 0) << i;
    EXPECT_LE(a.Right(), limit) << i;
    EXPECT_LE(a.Bottom(), limit) << i;
    EXPECT_EQ(a.Left % grid, 0) << i;
    EXPECT_EQ(a.Top % grid, 0) << i;
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(a, boxes[j])) << i << " and " << j;
  }
}

FitRules Grid150() {
  FitRules rules;
  rules.grid = 150;
  rules.gap = 150;
  rules.origin = 150;
  return rules;
}

TEST(Layout, LinksPointDownOnChainsAndTrees) {
  const struct {
    const char* name;
    std::vector<LayoutEdge> edges;
    std::int32_t nodes;
  } cases[] = {
      {"chain", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 5},
      {"chain given backwards", {{3, 4}, {2, 3}, {1, 2}, {0, 1}}, 5},
      {"tree", {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}}, 8},
      {"diamond", {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutInput input;
    for (std::int32_t i = 0; i < c.nodes; ++i) input.nodes.push_back({1200 + 300 * (i % 3), 240});
    input.edges = c.edges;
    const LayoutResult laid = LayeredLayout(input);
    ASSERT_TRUE(laid.ok) << laid.error;
    const FitResult fit = FitLayout(input.nodes, laid.topLeft, Grid150());
    ASSERT_TRUE(fit.fits);
    const std::vector<ItemRect> boxes = Placed(input.nodes, fit.topLeft);
    ExpectTidy(boxes, 150);
    for (const LayoutEdge& e : c.edges)
      EXPECT_LT(boxes[static_cast<std::size_t>(e.from)].Bottom(),
                boxes[static_cast<std::size_t>(e.to)].Top)
          << e.from << "->" << e.to;
  }
}

TEST(Layout, NodesBesideOthersShareTheirLayer) {
  LayoutInput input;
  input.nodes = {{1500, 240}, {1500, 240}, {600, 240, 0}, {600, 240, 0}};
  input.edges = {{0, 1}, {0, 2}, {0, 3}};
  const LayoutResult laid = LayeredLayout(input);
  ASSERT_TRUE(laid.ok);
  EXPECT_EQ(laid.topLeft[2].y, laid.topLeft[0].y);
  EXPECT_EQ(laid.topLeft[3].y, laid.topLeft[0].y);
  EXPECT_GT(laid.topLeft[1].y, laid.topLeft[0].y);
}

TEST(Layout, TooLargeIsSqueezedWrappedOrRefused) {
  // A row wider than the surface is squeezed, or wrapped into lines where its boxes do not fit
  // side by side; a column taller than the surface is squeezed, or refused where its boxes do
  // not fit one below the other.
  const struct {
    const char* name;
    std::int32_t count, width, height, stepX, stepY;
    bool fits;
  } cases[] = {
      {"wide row", 25, 1000, 240, 1900, 0, true},
      {"tall column", 60, 1000, 240, 0, 1000, true},
      {"row wrapped into lines", 100, 1000, 240, 1200, 0, true},
      {"column beyond the surface", 90, 1000, 240, 0, 1000, false},
      {"one box larger than the surface", 1, 33000, 240, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LayoutNode> nodes;
    std::vector<TwipPoint> at;
    for (std::int32_t i = 0; i < c.count; ++i) {
      nodes.push_back({c.width, c.height});
      at.push_back({i * c.stepX, i * c.stepY});
    }
    const FitResult fit = FitLayout(nodes, at, Grid150());
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_EQ(fit.neededWidth, (c.count - 1) * c.stepX + c.width);
    EXPECT_EQ(fit.neededHeight, (c.count - 1) * c.stepY + c.height);
    if (!c.fits) continue;
    const std::vector<ItemRect> boxes = Placed(nodes, fit.topLeft);
    ExpectTidy(boxes, 150);
    for (std::size_t i = 1; i < boxes.size(); ++i)  // the order is kept, line by line
      EXPECT_TRUE(boxes[i].Top > boxes[i - 1].Top ||
                  (boxes[i].Top == boxes[i - 1].Top && boxes[i].Left > boxes[i - 1].Left))
          << i;
  }
}

TEST(Layout, TooManyBoxesAreRefusedBeforeAnyLayout) {
  const FitRules rules = Grid150();
  EXPECT_TRUE(MayFit(std::vector<LayoutNode>(1000, {1500, 240}), rules));
  EXPECT_FALSE(MayFit(std::vector<LayoutNode>(2000, {1500, 240}), rules));
  EXPECT_FALSE(MayFit({{33000, 240}}, rules));
  EXPECT_TRUE(MayFit({}, rules));
}

TEST(Layout, CloseBoxesArePushedApartOnTheGrid) {
  // Boxes a few twips apart, off the grid: the gap and the grid hold afterwards.
  const std::vector<LayoutNode> nodes = {{1000, 240}, {1000, 240}, {700, 300}, {1000, 240}};
  const std::vector<TwipPoint> at = {{0, 0}, {1010, 7}, {2020, 0}, {0, 320}};
  const FitResult fit = FitLayout(nodes, at, Grid150());
  ASSERT_TRUE(fit.fits);
  const std::vector<ItemRect> boxes = Placed(nodes, fit.topLeft);
  ExpectTidy(boxes, 150);
  EXPECT_GE(boxes[1].Left - boxes[0].Right(), 150);
  EXPECT_GE(boxes[3].Top - boxes[2].Bottom(), 150);
}

struct ArrangeTest : DiagramTest {
  // #1 refers to #2 and #3, both to #4, #4 to #5; #6 refers to #1, #7 to #6.
  void ParseTree() {
    Parse({"#1=TOP(#2,#3,'a');", "#2=LEFT(#4);", "#3=RIGHT(#4);", "#4=BOTTOM(#5);", "#5=LEAF();",
           "#6=ABOVE(#1);", "#7=HIGHER(#6);"});
    diagram.ListeUmschalten();
  }
  std::vector<ItemRect> Boxes() {
    std::vector<ItemRect> out;
    for (std::int32_t b = 1; b <= diagram.BoxCount(); ++b) out.push_back(diagram.Box(b));
    return out;
  }
  std::int32_t BoxOf(std::int32_t instance) {
    for (std::int32_t b = 1; b <= diagram.BoxCount(); ++b)
      if (!diagram.Box(b).BoxIsAttribute && diagram.Box(b).BoxInstance == instance) return b;
    return 0;
  }
};

TEST_F(ArrangeTest, ArrangesAsOneStepThatUndoRestores) {
  ParseTree();
  labels.text = "lbl";
  // Everything piled up at one place.
  for (const char* entry : {"#1=TOP", "#2=LEFT", "#3=RIGHT", "#4=BOTTOM", "#5=LEAF"})
    Place(entry, 300, 300);
  diagram.ListMode = "Attribute";
  diagram.ActiveBox = 1;
  List().items = {"(3) 'a'"};
  List().selected = 0;
  diagram.AddItemToDiagram();
  const std::int32_t attribute = diagram.BoxCount();
  ASSERT_TRUE(diagram.Box(attribute).BoxIsAttribute);
  host.labelText = "free";
  diagram.NeuesLabel("");
  const std::int32_t freeLabel = diagram.LabelCount();
  const ItemRect freeBefore = diagram.Label(freeLabel);
  diagram.SetChanged(false);
  const DiagramState before = diagram.CaptureState();

  ASSERT_TRUE(diagram.ArrangeDiagram());
  EXPECT_EQ(diagram.UndoCaption(), "Undo Arrange");
  EXPECT_TRUE(diagram.Changed());
  ExpectTidy(Boxes(), settings.SnapToGrid ? diagram.Graphics.GridWidth : 1);
  // Referring above referred, the attribute box in its instance box's row.
  EXPECT_LT(diagram.Box(BoxOf(1)).Bottom(), diagram.Box(BoxOf(2)).Top);
  EXPECT_LT(diagram.Box(BoxOf(3)).Bottom(), diagram.Box(BoxOf(4)).Top);
  EXPECT_LT(diagram.Box(BoxOf(4)).Bottom(), diagram.Box(BoxOf(5)).Top);
  EXPECT_EQ(diagram.Box(attribute).Top, diagram.Box(BoxOf(1)).Top);
  // The free label stays; each link's label sits on its route.
  EXPECT_TRUE(diagram.Label(freeLabel).SamePlace(freeBefore));
  for (std::int32_t i = 1; i <= diagram.LinkCount(); ++i) {
    const LinkRecord& link = diagram.Link(i);
    if (link.LabelIndex == 0) continue;
    const DiagramLabel& label = diagram.Label(link.LabelIndex);
    const TwipPoint place = LabelPlaceOnRoute(diagram.RouteOf(link), label.Width, label.Height,
                                              platform.TwipsPerPixelX(), platform.TwipsPerPixelY());
    EXPECT_EQ(label.Left, place.x) << i;
    EXPECT_EQ(label.Top, place.y) << i;
  }

  diagram.Undo();
  EXPECT_TRUE(diagram.CaptureState().SameDiagram(before));
  EXPECT_FALSE(diagram.Changed());
  diagram.Redo();
  ExpectTidy(Boxes(), diagram.Graphics.GridWidth);
  // Arranging an arranged diagram again changes nothing and keeps no step.
  const std::size_t steps = diagram.History().UndoCount();
  EXPECT_TRUE(diagram.ArrangeDiagram());
  EXPECT_EQ(diagram.History().UndoCount(), steps);
}

TEST_F(ArrangeTest, WithoutTheGridPositionsAreWholeTwipsAndTheGapHolds) {
  ParseTree();
  settings.SnapToGrid = false;
  for (const char* entry : {"#1=TOP", "#2=LEFT", "#3=RIGHT", "#6=ABOVE", "#7=HIGHER"})
    Place(entry, 1234, 567);
  ASSERT_TRUE(diagram.ArrangeDiagram());
  ExpectTidy(Boxes(), 1);
  EXPECT_LT(diagram.Box(BoxOf(7)).Bottom(), diagram.Box(BoxOf(6)).Top);
}

TEST_F(ArrangeTest, ALayoutThatCannotFitIsRefusedAndNothingMoves) {
  // A chain of 100 instances: 100 layers cannot fit 32,767 twips.
  std::vector<std::string> data;
  for (int i = 1; i <= 100; ++i)
    data.push_back("#" + std::to_string(i) + "=LINK(" + (i < 100 ? "#" + std::to_string(i + 1) : "$") + ");");
  std::string text = StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('x');", "ENDSEC;", "DATA;"});
  for (const std::string& line : data) text += line + "\r\n";
  text += StepText({"ENDSEC;", "END-ISO-10303-21;"});
  OpenStepFile(session, dir.Write("hub.stp", text));
  ParseStepFile(session);
  ASSERT_TRUE(session.tableComplete);
  diagram.InstanceTableReplaced();
  diagram.ListeUmschalten();
  for (int i = 1; i <= 100; ++i) Place(std::string(List().items[0]), 100.0 * i, 50.0 * i);
  ASSERT_EQ(diagram.BoxCount(), 100);
  platform.messages.clear();
  const DiagramState before = diagram.CaptureState();
  EXPECT_FALSE(diagram.ArrangeDiagram());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("does not fit the drawing surface"), std::string::npos)
      << platform.messages[0].text;
  EXPECT_TRUE(diagram.CaptureState().SameDiagram(before));
  EXPECT_EQ(diagram.UndoCaption(), "Undo");
}

TEST_F(ArrangeTest, NeighbourhoodPerDepthDirectionAndCap) {
  ParseTree();
  Place("#1=TOP", 3000, 3000);
  Place("#3=RIGHT", 6000, 3000);  // shown already: passed through, never added
  diagram.txtEntity_GotFocus(1);
  const struct {
    int depth;
    Neighbours which;
    std::size_t cap;
    std::vector<std::int32_t> instances;
  } cases[] = {
      {1, Neighbours::Referred, 100, {2}},
      {2, Neighbours::Referred, 100, {2, 4}},
      {3, Neighbours::Referred, 100, {2, 4, 5}},
      {5, Neighbours::Referred, 100, {2, 4, 5}},
      {1, Neighbours::Referring, 100, {6}},
      {2, Neighbours::Referring, 100, {6, 7}},
      {1, Neighbours::Both, 100, {2, 6}},
      {2, Neighbours::Both, 100, {2, 6, 4, 7}},
      {2, Neighbours::Both, 3, {2, 6, 4}},
      {9, Neighbours::Both, 100, {2, 6, 4, 7, 5}},  // depth at most 5
  };
  for (const auto& c : cases)
    EXPECT_EQ(diagram.Neighbourhood(1, c.depth, c.which, c.cap), c.instances)
        << c.depth << " " << static_cast<int>(c.which) << " " << c.cap;

  NeighbourhoodDialog dialog(diagram);
  EXPECT_EQ(dialog.Count(), 2);
  EXPECT_EQ(dialog.CountText(), "Adds 2 boxes.");
  dialog.SetDepth(2);
  dialog.SetCap(3);
  EXPECT_EQ(dialog.Count(), 3);
  EXPECT_TRUE(dialog.Capped());
  EXPECT_EQ(dialog.CountText(), "Adds 3 boxes (the limit; there are more).");
  dialog.SetCap(0);
  EXPECT_EQ(dialog.Cap(), 1);
  dialog.SetDepth(0);
  dialog.SetDirection(Neighbours::Referring);
  EXPECT_EQ(dialog.Depth(), 1);
  EXPECT_EQ(dialog.CountText(), "Adds 1 box.");
}

TEST_F(ArrangeTest, GrowingAddsAroundTheActiveBoxAsOneStep) {
  ParseTree();
  Place("#1=TOP", 6000, 6000);
  Place("#5=LEAF", 6000, 9000);
  diagram.txtEntity_GotFocus(1);
  const ItemRect centre = diagram.Box(1), other = diagram.Box(2);
  const DiagramState before = diagram.CaptureState();

  NeighbourhoodDialog dialog(diagram);
  dialog.SetDepth(2);
  dialog.SetDirection(Neighbours::Both);
  dialog.Apply();
  EXPECT_EQ(diagram.BoxCount(), 7);  // #2, #3, #4, #6 and #7 added
  EXPECT_EQ(diagram.UndoCaption(), "Undo Add Neighbourhood");
  EXPECT_EQ(diagram.History().UndoCount(), 1u);
  EXPECT_TRUE(diagram.Box(1).SamePlace(centre));  // only the new boxes move
  EXPECT_TRUE(diagram.Box(2).SamePlace(other));
  EXPECT_EQ(diagram.ActiveBox, 1);
  ExpectTidy(Boxes(), diagram.Graphics.GridWidth);
  // Laid out around the active box: what it refers to below it, what refers to it above.
  EXPECT_GT(diagram.Box(BoxOf(2)).Top, centre.Bottom());
  EXPECT_LT(diagram.Box(BoxOf(6)).Bottom(), centre.Top);
  // The item list offers none of them any more.
  for (std::size_t i = 0; i < List().items.size(); ++i)
    EXPECT_EQ(std::string(List().items[i]).find("=LEFT"), std::string::npos);

  diagram.Undo();
  EXPECT_TRUE(diagram.CaptureState().SameDiagram(before));
  EXPECT_EQ(diagram.BoxCount(), 2);

  // Add All Related and Add All Relating: one level, one direction each.
  diagram.txtEntity_GotFocus(1);
  diagram.mnuAddAllRelated_Click();
  EXPECT_EQ(diagram.BoxCount(), 4);
  EXPECT_EQ(diagram.UndoCaption(), "Undo Add All Related");
  diagram.txtEntity_GotFocus(1);
  diagram.mnuAddAllRelating_Click();
  EXPECT_EQ(diagram.BoxCount(), 5);
  EXPECT_EQ(diagram.Box(5).BoxInstance, 6);
  ExpectTidy(Boxes(), diagram.Graphics.GridWidth);
  // Nothing left to add: no step.
  diagram.txtEntity_GotFocus(1);
  diagram.mnuAddAllRelated_Click();
  EXPECT_EQ(diagram.BoxCount(), 5);
  EXPECT_EQ(diagram.UndoCaption(), "Undo Add All Relating");
}

TEST_F(ArrangeTest, GrowingStopsAtTheDiagramsLimit) {
  ParseTree();
  Place("#1=TOP", 0, 0);
  // Fill the table up to one below the limit with boxes of no instance.
  std::vector<DiagramBox> boxes(1);
  boxes.push_back(diagram.Box(1));
  boxes.resize(static_cast<std::size_t>(kMaxDiagramItems));  // element 0 unused: 32,766 boxes
  diagram.RestoreTables(boxes, {}, {});
  session.table[1].TextBoxIndex(1);
  diagram.txtEntity_GotFocus(1);
  platform.messages.clear();
  diagram.mnuAddAllRelated_Click();
  EXPECT_EQ(diagram.BoxCount(), kMaxDiagramItems);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "The diagram cannot hold more than 32767 boxes.");
}

}  // namespace
}  // namespace quorvel
