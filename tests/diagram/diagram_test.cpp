/*
 * Exercises the diagram's tables of boxes, labels and links together with the drawing, the item
 * list, the scrolling and the navigator that depend on them. Placing a list entry creates a box,
 * removes the entry from the list, and links the box to those already placed; links may bring
 * labels of their own. The three tables refer to each other by number, counted from 1 with 0 for
 * none, so removals have to renumber what remains. Instances in the session's table also remember
 * their box number. Positions are in twips, 15 to a pixel.
 */
#include "diagram/diagram.h"

#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

TEST_F(DiagramTest, PlacesAnInstanceEntry) {
  Parse();
  const std::int32_t b = Place("#4=OTHER_THING", 600, 375);
  ASSERT_EQ(b, 1);
  const DiagramBox& box = diagram.Box(1);
  // A space is inserted after the underscore, which makes the text 15 characters long instead of
  // 14; the width below counts it.
  EXPECT_EQ(box.Text, "#4=OTHER_ THING");
  EXPECT_EQ(box.BoxInstance, 4);
  EXPECT_FALSE(box.BoxIsAttribute);
  EXPECT_EQ(session.table[4].TextBoxIndex(), 1);
  // 15 bytes of 7 pixels plus 10 pixels slack, one line of 16 pixels.
  EXPECT_EQ(box.Width, (15 * 7 + 10) * 15);
  EXPECT_EQ(box.Height, 16 * 15);
  // The panel shows pixels: 600 / 15 = 40, 375 / 15 = 25, 1725 / 15 = 115 and 240 / 15 = 16.
  EXPECT_EQ(window.panels["Position"], "X:40  Y:25  W:115  H:16");
  EXPECT_EQ(diagram.ActiveBox, 1);
  EXPECT_TRUE(window.buttons["Liste"].enabled);
  EXPECT_TRUE(window.buttons["RemoveEntity"].enabled);
  // #4 has a box now and is no longer offered; the selection falls on the first remaining entry.
  EXPECT_EQ(List().items, (Strings{"#1=PRODUCT", "#2=CONTEXT", "#3=DEFINITION"}));
  EXPECT_EQ(List().selected, 0);

  // The frame lies one pixel outside the box; the box shows the active colour.
  const auto frames = Items(DrawKind::Rect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].x1, 585);
  EXPECT_EQ(frames[0].y2, 375 + 240 + 15);
  const auto boxes = Items(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].fill, settings.ColorActive);
}

TEST_F(DiagramTest, LinksNewBoxesToThoseAlreadyPlaced) {
  Parse();
  // The label source puts a running number after this text, so the first link is labelled L1.
  labels.text = "L";
  Place("#1=PRODUCT", 0, 0);
  Place("#3=DEFINITION", 0, 1500);
  // #3 refers to #1: one link, from #3's box to #1's, asked for its label once.
  ASSERT_EQ(diagram.LinkCount(), 1);
  EXPECT_EQ(diagram.Link(1).FromBox, 2);
  EXPECT_EQ(diagram.Link(1).ToBox, 1);
  EXPECT_EQ(diagram.Link(1).LabelIndex, 1);
  EXPECT_EQ(diagram.Label(1).Text, "L1");
  EXPECT_EQ(diagram.Link(1).Style, 0);
  // Links have a direction: the search from box 2 to box 1 finds the link, the reverse gives 0.
  EXPECT_EQ(diagram.FindLink(2, 1), 1);
  EXPECT_EQ(diagram.FindLink(1, 2), 0);

  // Links made from here on are optional and get style 2; the existing one keeps style 0.
  labels.mandatory = false;
  Place("#2=CONTEXT", 3000, 0);
  // #1 -> #2 and #3 -> #2, in the order the new box's relating list gives them.
  ASSERT_EQ(diagram.LinkCount(), 3);
  // Each pair holds the numbers of the from and to boxes, not of the instances. #2 sits in box 3,
  // so #1 to #2 is asked as 1, 3 and #3 to #2 as 2, 3.
  EXPECT_EQ(labels.asked, (std::vector<std::pair<int, int>>{{2, 1}, {1, 3}, {2, 3}}));
  EXPECT_EQ(diagram.Link(2).Style, 2);

  // Redrawing creates nothing new and asks nobody.
  diagram.MachMaFrisch();
  EXPECT_EQ(diagram.LinkCount(), 3);
  EXPECT_EQ(labels.asked.size(), 3u);
  // One ellipse, the link's pointer, is drawn per link, so a second set of drawing items would
  // show up here.
  EXPECT_EQ(Items(DrawKind::Ellipse).size(), 3u);
}

TEST_F(DiagramTest, OptionalLinksAreDottedOnlyWhileSwitchedOn) {
  Parse();
  labels.mandatory = false;
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  // Routes consist of lines and arcs, and both have to follow the link's style.
  auto styles = [&] {
    std::vector<LineStyle> s;
    for (const DisplayItem& i : diagram.Display().items)
      if (i.kind == DrawKind::Line || i.kind == DrawKind::Arc) s.push_back(i.style);
    return s;
  };
  diagram.MachMaFrisch();
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(styles().empty());
  for (LineStyle s : styles()) EXPECT_EQ(s, LineStyle::Dotted);
  diagram.Graphics.OptionalDotted = false;
  diagram.MachMaFrisch();
  for (LineStyle s : styles()) EXPECT_EQ(s, LineStyle::Solid);
  // The switch affects the drawing only; the link stays recorded as optional and can be dotted
  // again later.
  EXPECT_EQ(diagram.Link(1).Style, 2);
}

TEST_F(DiagramTest, PointersFollowColourAndStyle) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  // A reference into the link table, so the later calls show through it. It holds because no link
  // is added or removed while it is in use.
  const PointerShape& p = diagram.Link(1).Pointer;
  EXPECT_TRUE(p.Visible);
  EXPECT_EQ(p.FillColor, settings.ColorBack);  // hollow by default

  diagram.Graphics.HollowPointer = false;
  // Redraws the links of box 1 in the given colour. A pointer that is not hollow takes that colour
  // for its filling as well as its border.
  diagram.KästchenVerbinden(1, 255);
  EXPECT_EQ(p.FillColor, 255);
  EXPECT_EQ(p.BorderColor, 255);

  // Drawn in the background colour the link disappears, pointer and route.
  diagram.KästchenVerbinden(1, settings.ColorBack);
  EXPECT_FALSE(p.Visible);
  EXPECT_TRUE(Items(DrawKind::Ellipse).empty());
  EXPECT_TRUE(Items(DrawKind::Line).empty());
  // Hiding is not permanent: the link is still in the table, and the next drawing in a visible
  // colour brings back both pointer and route.
  diagram.KästchenVerbinden(1, 0);
  EXPECT_TRUE(p.Visible);
  EXPECT_FALSE(Items(DrawKind::Line).empty());
}

TEST_F(DiagramTest, ABoxColourWinsOnItsLinks) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  diagram.Box(2).BoxForeColor = 255;  // red
  diagram.MachMaFrisch();
  for (const DisplayItem& i : Items(DrawKind::Line)) EXPECT_EQ(i.color, 255);
  const auto frames = Items(DrawKind::Rect);
  // Frames come in box order, so the first belongs to box 1, which has kept colour 0, and the
  // second to the red box 2.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].color, 0);
  EXPECT_EQ(frames[1].color, 255);
}

TEST_F(DiagramTest, PlacesAttributeEntries) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  // Switching the list on from Relating leads to Attribute, so the mode is set one step before the
  // wanted one.
  diagram.ListMode = "Relating";
  diagram.ListeUmschalten();
  EXPECT_EQ(diagram.ListMode, "Attribute");
  EXPECT_EQ(window.Text("lblItemList"), "Attribute values of #1:");
  // An unset value, written $, is listed like any other.
  EXPECT_EQ(List().items, (Strings{"(1) 'p'", "(2) 'name'", "(3) $"}));

  // Values are shown as they are, commas included.
  List().items = {"(2) 'a,b_c'"};
  List().selected = 0;
  diagram.PlacePointX = 0;
  diagram.PlacePointY = 1000;
  diagram.AddItemToDiagram();
  const DiagramBox& box = diagram.Box(2);
  EXPECT_EQ(box.Text, "'a,b_c'");
  EXPECT_TRUE(box.BoxIsAttribute);
  // The number in brackets in front of the entry becomes the attribute number, and the rest the
  // text. Unlike in instance boxes, the underscore gets no space after it.
  EXPECT_EQ(box.BoxAttribute, 2);
  EXPECT_EQ(box.BoxInstance, 1);
  // The attribute box belongs to #1 as well but must not replace its instance box, from which the
  // links start.
  EXPECT_EQ(session.table[1].TextBoxIndex(), 1);
  // The last entry is gone: the list says so.
  EXPECT_FALSE(window.Control("cmbEntityWahl").enabled);
  EXPECT_EQ(window.panels["Status"], "-- No Attributes available for this selection --");
  // Linked from its instance box, without a frame of its own.
  ASSERT_EQ(diagram.LinkCount(), 1);
  EXPECT_EQ(diagram.Link(1).FromBox, 1);
  EXPECT_EQ(diagram.Link(1).ToBox, 2);
  EXPECT_EQ(Items(DrawKind::Rect).size(), 1u);

  // The attribute list leaves out what is placed.
  diagram.ActiveBox = 1;
  diagram.ListMode = "Relating";
  diagram.ListeUmschalten();
  // Value 2 is missing because box 2 holds it, even though its text there was changed.
  EXPECT_EQ(List().items, (Strings{"(1) 'p'", "(3) $"}));
}

TEST_F(DiagramTest, AttributeBoxOfAnInstanceWithoutBoxGetsNoLink) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  List().items = {"(1) 'p'"};
  List().selected = 0;
  diagram.ListMode = "Attribute";
  diagram.AddItemToDiagram();
  session.table[1].TextBoxIndex(0);  // as if the instance box had gone
  // Box 2 now belongs to an instance that names no box, so there is no start for a link. Drawing
  // its links must neither fail nor create one.
  diagram.KästchenVerbinden(2, 0);
  EXPECT_EQ(diagram.LinkCount(), 1);  // only the link made when it was placed
}

TEST_F(DiagramTest, SearchListCountsDown) {
  Parse({"#1=A_POINT();", "#2=B_POINT();", "#3=C_POINT();", "#4=LINE();"});
  diagram.ListMode = "Suchen";
  // Stands in for a search result of three; #4 does not belong to it. Each placing takes one entry
  // away and updates the count in the heading.
  List().items = {"#1=A_POINT", "#2=B_POINT", "#3=C_POINT"};
  Place("#2=B_POINT", 0, 0);
  EXPECT_EQ(window.Text("lblItemList"), "2 matches found:");
  Place("#1=A_POINT", 0, 600);
  Place("#3=C_POINT", 0, 1200);
  // The empty search result gives way to the full list.
  EXPECT_EQ(diagram.ListMode, "Alles");
  // The full list offers only what has no box yet, and that is just #4.
  EXPECT_EQ(List().items, (Strings{"#4=LINE"}));
}

TEST_F(DiagramTest, PlacingWhileALabelIsActiveActivatesTheBox) {
  Parse();
  host.labelText = "free";
  diagram.NeuesLabel("");
  EXPECT_FALSE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveLabel, 1);
  Place("#1=PRODUCT", 0, 0);
  // Box and label numbers share the meaning of active through this flag, so placing has to set it
  // and also reset ActiveLabel to 0.
  EXPECT_TRUE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveLabel, 0);
  EXPECT_EQ(diagram.ActiveBox, 1);
}

TEST_F(DiagramTest, ClearDiagramGivesTheInstancesBack) {
  Parse();
  Place("#3=DEFINITION", 0, 0);
  Place("#1=PRODUCT", 0, 1500);
  // A text passed in is used directly, without asking the host's dialog.
  diagram.NeuesLabel("x");
  diagram.ClearDiagram();
  EXPECT_EQ(diagram.BoxCount(), 0);
  EXPECT_EQ(diagram.LabelCount(), 0);
  EXPECT_EQ(diagram.LinkCount(), 0);
  EXPECT_EQ(diagram.ActiveBox, 0);
  // The instances have to forget their box numbers, or they would point to boxes that are gone and
  // be left out of the list below.
  EXPECT_EQ(session.table[1].TextBoxIndex(), 0);
  EXPECT_EQ(session.table[3].TextBoxIndex(), 0);
  EXPECT_EQ(diagram.ListMode, "Alles");
  EXPECT_EQ(List().items, (Strings{"#1=PRODUCT", "#2=CONTEXT", "#3=DEFINITION", "#4=OTHER_THING"}));
  EXPECT_EQ(window.panels["Position"], "");
  EXPECT_FALSE(window.buttons["Liste"].enabled);
  EXPECT_TRUE(diagram.Display().items.empty());
}

TEST_F(DiagramTest, RemovingLinksRenumbersTheirLabels) {
  Parse();
  labels.text = "L";
  Place("#1=PRODUCT", 0, 0);        // box 1
  Place("#2=CONTEXT", 3000, 0);     // box 2: link 1 (1->2), label L1
  Place("#3=DEFINITION", 0, 2000);  // box 3: links 2 (3->1) L2, 3 (3->2) L3
  diagram.NeuesLabel("free");       // label 4
  ASSERT_EQ(diagram.LinkCount(), 3);
  // Box 2 owns links 1 and 3; link 3 is the last record, its label L3 is not the last label.
  diagram.LinkLöschen(2);
  ASSERT_EQ(diagram.LinkCount(), 1);
  EXPECT_EQ(diagram.Link(1).FromBox, 3);
  EXPECT_EQ(diagram.Link(1).ToBox, 1);
  ASSERT_EQ(diagram.LabelCount(), 2);
  EXPECT_EQ(diagram.Label(diagram.Link(1).LabelIndex).Text, "L2");
  EXPECT_EQ(diagram.Label(2).Text, "free");
  EXPECT_EQ(diagram.FindLink(3, 1), 1);
  EXPECT_EQ(diagram.FindLink(1, 2), 0);
}

TEST_F(DiagramTest, RemovingTheOnlyLabelLeavesNothingActive) {
  Parse();
  labels.text = "L";
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  ASSERT_EQ(diagram.LabelCount(), 1);
  // The link's own label is made the active item, so removing the link takes the active item away.
  // The state must then return to box mode with no active label.
  diagram.ActiveLabel = 1;
  diagram.ActiveIsBox = false;
  diagram.LinkLöschen(1);
  EXPECT_EQ(diagram.LinkCount(), 0);
  EXPECT_EQ(diagram.LabelCount(), 0);
  EXPECT_EQ(diagram.ActiveLabel, 0);
  EXPECT_TRUE(diagram.ActiveIsBox);
}

TEST_F(DiagramTest, LinkLabelsStartOnTheirRouteAndFollowTheDraggedBox) {
  Parse();
  labels.text = "L";
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 2000);
  Place("#3=DEFINITION", 6000, 0);
  ASSERT_EQ(diagram.LabelCount(), 3);
  // Works out the expected place from the link's current route and the label's size, so the result
  // changes as soon as a box moves.
  auto placeOnRoute = [&](std::int32_t link) {
    const DiagramLabel& label = diagram.Label(diagram.Link(link).LabelIndex);
    return LabelPlaceOnRoute(diagram.RouteOf(diagram.Link(link)), label.Width, label.Height, 15,
                             15);
  };
  auto placeOf = [&](std::int32_t link) {
    const DiagramLabel& label = diagram.Label(diagram.Link(link).LabelIndex);
    return TwipPoint{label.Left, label.Top};
  };
  // Each new label sits on its own link's route, not at the surface's centre.
  for (std::int32_t k = 1; k <= diagram.LinkCount(); ++k) EXPECT_EQ(placeOf(k), placeOnRoute(k));
  // Different routes must give different places; this rules out that the labels merely share one
  // point.
  EXPECT_NE(placeOf(1), placeOf(2));

  // Moves the box without telling the diagram, so its link's route changes while the label stays
  // behind until a drag is drawn.
  diagram.Box(2).Left = 4500;
  const TwipPoint before = placeOf(1);
  diagram.MachMaFrisch();
  EXPECT_EQ(placeOf(1), before);  // a redraw leaves labels where they are
  // Marks box 2 as being dragged. Only then does drawing its links put their labels back on the
  // route, so that labels moved by hand survive ordinary redraws.
  diagram.DraggedBox = 2;
  diagram.KästchenVerbinden(2, 0);
  EXPECT_EQ(placeOf(1), placeOnRoute(1));
}

TEST_F(DiagramTest, DoubleClickPlacingRedrawsInTheBoxColours) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  diagram.Box(1).BoxForeColor = 0x0000FF;
  // Looks the entry up by its text, because its index depends on what has already been placed.
  const auto it = std::find(List().items.begin(), List().items.end(), "#3=DEFINITION");
  List().selected = static_cast<int>(it - List().items.begin());
  // The press on the empty surface sets the point, and the double-click then places the selected
  // entry there.
  diagram.picDiagram_MouseDown(1, 0, 3000, 1500);
  diagram.picDiagram_DblClick();
  ASSERT_EQ(diagram.LinkCount(), 1);
  // The link between the red box and the new one is red, as after every full redraw.
  const auto lines = Items(DrawKind::Line);
  ASSERT_FALSE(lines.empty());
  for (const DisplayItem& line : lines) EXPECT_EQ(line.color, 0x0000FF);
}

TEST_F(DiagramTest, ViewExtentsScrollBarsAndNavigator) {
  Parse();
  diagram.AdjustDiagramSize();
  DiagramViewport& v = diagram.View;
  EXPECT_FALSE(v.HScrollVisible);
  EXPECT_FALSE(v.VScrollVisible);
  EXPECT_FALSE(v.NavigatorVisible);
  EXPECT_EQ(v.DiagramWidth, 9000);
  EXPECT_EQ(v.DiagramHeight, 6000);

  // The text has 10 characters, so the box is (10 * 7 + 10) * 15 = 1200 wide and the extent below
  // is 12000 + 1200 + 60 = 13260.
  Place("#1=PRODUCT", 12000, 100);  // beyond the right edge
  EXPECT_TRUE(v.HScrollVisible);
  EXPECT_FALSE(v.VScrollVisible);
  EXPECT_TRUE(v.NavigatorVisible);
  // The horizontal bar takes its height from the viewport, yet the box near the top still fits and
  // no vertical bar is needed.
  EXPECT_EQ(v.FensterHeight, 6000 - v.HScrollHeight);
  EXPECT_EQ(v.DiagramExtentX, 12000 + diagram.Box(1).Width + 60);
  EXPECT_EQ(v.DiagramLeft, 0);
  diagram.HScroll_Change(1000);
  // The scroll value runs from 0 to 1000. At 1000 the surface is shifted left by exactly the part
  // that does not fit in the viewport.
  EXPECT_EQ(v.DiagramLeft, -(v.DiagramExtentX - v.FensterWidth));

  // Dragging the navigator rectangle against the right border stops it there.
  diagram.HScroll_Change(0);
  diagram.picNavigator_MouseDown(10, 10);
  // Far beyond the border, so the rectangle has to stop at the last place where it fits. Scroll
  // value and surface must follow the stopped rectangle, not the mouse.
  diagram.picNavigator_MouseMove(true, 5000, 10);
  const std::int32_t maxX = v.NavigatorScaleWidth - v.Navigator.Width;
  EXPECT_EQ(v.Navigator.Left, maxX);
  EXPECT_EQ(v.HScrollValue, 1000);
  EXPECT_EQ(v.DiagramLeft, -(v.DiagramExtentX - v.FensterWidth));
  diagram.picNavigator_MouseMove(true, -5000, 10);
  EXPECT_EQ(v.Navigator.Left, 0);
  diagram.picNavigator_MouseUp();
  EXPECT_FALSE(v.NavigatorDragging);

  // Gone again: the viewport gets its height back.
  diagram.ClearDiagram();
  // The viewport is measured again here, now without boxes, so the bar goes and its height comes
  // back.
  diagram.AdjustDiagramSize();
  EXPECT_FALSE(v.HScrollVisible);
  EXPECT_EQ(v.FensterHeight, 6000);
}

TEST_F(DiagramTest, TablesStopAtTheirLimitWithAMessage) {
  for (int i = 0; i < kMaxDiagramItems; ++i) diagram.NeuesLabel("x");
  EXPECT_EQ(diagram.LabelCount(), kMaxDiagramItems);
  // The last permitted label passes silently; only the one after it brings the message and the
  // return value 0.
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(diagram.NeuesLabel("one more"), 0);
  EXPECT_EQ(diagram.LabelCount(), kMaxDiagramItems);
  EXPECT_EQ(platform.OnlyMessage(), "The diagram cannot hold more than 32767 labels.");
}

// Every table at its limit: drawing, hit tests, tab order and removal end (counters of 16 bits
// wrapped at 32,767 and looped for ever), and one more item of each kind is refused.
TEST_F(DiagramTest, FullTablesDrawAndRefuseOneMoreItem) {
  Parse();
  // Row 0 stays unused because items count from 1, so each table needs one row more than the
  // limit.
  const auto n = static_cast<std::size_t>(kMaxDiagramItems) + 1;
  std::vector<DiagramBox> boxes(n);
  std::vector<DiagramLabel> labelRows(n);
  std::vector<LinkRecord> links(n);
  for (std::int32_t i = 1; i <= kMaxDiagramItems; ++i) {
    DiagramBox& b = boxes[static_cast<std::size_t>(i)];
    b.BoxInstance = 2;
    // Lays the boxes out in rows of 100, with 300 by 90 twips for a box of 200 by 60, so none
    // overlap and a point hits one box at most.
    b.Left = (i % 100) * 300;
    b.Top = (i / 100) * 90;
    b.Width = 200;
    b.Height = 60;
    labelRows[static_cast<std::size_t>(i)].Text = "L";
    LinkRecord& k = links[static_cast<std::size_t>(i)];
    k.FromBox = i;
    // The links form a ring: box 1 to 2, 2 to 3 and so on, with the last box leading back to 1, as
    // 32767 % 32767 + 1 = 1.
    k.ToBox = i % kMaxDiagramItems + 1;
    k.LabelIndex = i;
  }
  session.table[2].TextBoxIndex(1);
  diagram.RestoreTables(std::move(boxes), std::move(labelRows), std::move(links));
  diagram.MachMaFrisch();
  EXPECT_EQ(Items(DrawKind::Box).size(), n - 1);
  EXPECT_EQ(Items(DrawKind::Label).size(), n - 1);
  EXPECT_EQ(diagram.FindLink(kMaxDiagramItems, 1), kMaxDiagramItems);
  // Box 32767 is in column 67 of row 327, since 32767 = 327 * 100 + 67; the point lies 10 twips
  // inside its corner.
  EXPECT_EQ(diagram.HitTest(67 * 300 + 10, 327 * 90 + 10).index, kMaxDiagramItems);
  diagram.txtLabel_GotFocus(kMaxDiagramItems);
  // The last label is the end of the tab order, so there is nothing to move on to and the search
  // has to stop.
  EXPECT_FALSE(diagram.FocusNextItem(false));

  EXPECT_EQ(diagram.NeuesLabel("one more"), 0);
  EXPECT_EQ(platform.OnlyMessage(), "The diagram cannot hold more than 32767 labels.");
  platform.messages.clear();
  List().items = TextList{};
  List().items.push_back("#1=PRODUCT");
  List().selected = 0;
  diagram.AddItemToDiagram();
  EXPECT_EQ(platform.OnlyMessage(), "The diagram cannot hold more than 32767 boxes.");
  // The ring has no link from 5 to 7, so drawing one would need a new record. The full table
  // refuses it and the counts below stay the same.
  diagram.LinkZeichnen(5, 7, 0, false);
  EXPECT_EQ(diagram.FindLink(5, 7), 0);
  EXPECT_EQ(diagram.BoxCount(), kMaxDiagramItems);
  EXPECT_EQ(diagram.LabelCount(), kMaxDiagramItems);
  EXPECT_EQ(diagram.LinkCount(), kMaxDiagramItems);

  // The last label is still active, as the refused additions have not changed that. Its link stays
  // and only loses the label, so LabelIndex becomes 0.
  diagram.RemoveActiveItem();
  EXPECT_EQ(diagram.LabelCount(), kMaxDiagramItems - 1);
  EXPECT_EQ(diagram.Link(kMaxDiagramItems).LabelIndex, 0);
}

TEST_F(DiagramTest, PositionsStayWithinSixteenBits) {
  Parse();
  // One coordinate beyond each end: 40000 is cut to the upper limit and -20 is raised to 0.
  Place("#1=PRODUCT", 40000, -20);
  EXPECT_EQ(diagram.Box(1).Left, kMaxTwips);
  EXPECT_EQ(diagram.Box(1).Top, 0);
  // Box width and margin are added to a left edge already at the limit, so the extent has to be
  // limited separately.
  EXPECT_LE(diagram.View.DiagramExtentX, kMaxTwips);
}

}  // namespace
}  // namespace quorvel
