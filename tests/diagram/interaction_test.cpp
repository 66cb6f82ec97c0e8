/*
 * Feeds mouse and key events straight into the diagram's handlers and checks the box positions and
 * sizes, status text, prompts and host calls that result. Setup places one box, and placing makes
 * it the active item that drags and arrow keys act on. Events go in the order a window would send
 * them: button down fixes the start of a drag, and each move is measured from it. The shift
 * argument is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt.
 */
#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

struct Interaction : DiagramTest {
  // Box 1 at (100, 100), sized by its text; the grid is 150 wide.
  void SetUp() override {
    Parse();
    Place("#1=PRODUCT", 100, 100);
    box = &diagram.Box(1);
  }
  // Sends no button release, so the drag stays open; the next call starts afresh with its own
  // button down.
  void Drag(int button, int shift, double fromX, double fromY, double toX, double toY) {
    diagram.picDiagram_MouseDown(button, shift, fromX, fromY);
    diagram.picDiagram_MouseMove(button, shift, toX, toY);
  }
  // Points into the diagram's own box, so tests can set its geometry directly. They use it only
  // while box 1 is the sole box.
  DiagramBox* box = nullptr;
};

TEST_F(Interaction, MovesFromTheDragStartWithSnapping) {
  // All rows start at 100, 100. With the grid, top 100 + 40 = 140 rounds to 150; without it 140
  // stays. A move of -500 would give -400 and stops at 0.
  const struct {
    const char* name;
    int shift;
    bool grid;
    double dx, dy;
    int left, top;
  } cases[] = {
      {"snapped", 0, true, 130, 40, 300, 150},  // 230 -> 300 (halves to even elsewhere)
      {"shift alone frees", 1, true, 130, 40, 230, 140},
      {"shift+ctrl snaps", 3, true, 130, 40, 300, 150},
      {"grid off", 0, false, 130, 40, 230, 140},
      {"past the left edge", 1, true, -500, -500, 0, 0},
  };
  for (const auto& c : cases) {
    box->Left = 100;
    box->Top = 100;
    settings.SnapToGrid = c.grid;
    // The drag starts anywhere on the background; it is computed from there, not step by step.
    diagram.picDiagram_MouseDown(1, c.shift, 5000, 5000);
    // The halfway move shows that rounding does not build up. It leaves the box at 165, snapped to
    // 150; adding the other 65 to that would give 215 and snap back to 150 instead of 300.
    diagram.picDiagram_MouseMove(1, c.shift, 5000 + c.dx / 2, 5000);
    diagram.picDiagram_MouseMove(1, c.shift, 5000 + c.dx, 5000 + c.dy);
    EXPECT_EQ(box->Left, c.left) << c.name;
    EXPECT_EQ(box->Top, c.top) << c.name;
    EXPECT_EQ(diagram.DraggedBox, 1) << c.name;
  }
  // Halves go to the even grid line: 225 / 150 = 1.5 -> 2, 75 / 150 = 0.5 -> 0.
  box->Left = 100;
  box->Top = 100;
  settings.SnapToGrid = true;
  Drag(1, 0, 0, 0, 125, -25);
  EXPECT_EQ(box->Left, 300);
  EXPECT_EQ(box->Top, 0);
}

TEST_F(Interaction, ResizesWithTheRightButtonByAbsoluteDistance) {
  settings.SnapToGrid = false;
  box->Width = 600;
  box->Height = 300;
  // The width becomes |600 - 900| = 300, mirrored rather than stopped at zero as a position is.
  // The panel divides by 15 and drops the fraction: 100 / 15 gives 6, 315 / 15 gives 21.
  Drag(2, 0, 2000, 2000, 2000 - 900, 2000 + 15);  // past the left edge
  EXPECT_EQ(box->Width, 300);
  EXPECT_EQ(box->Height, 315);
  EXPECT_EQ(box->Left, 100);  // the item does not move
  EXPECT_EQ(window.panels["Position"], "X:6  Y:6  W:20  H:21");
}

TEST_F(Interaction, MouseMovesNeedAnActiveItemAndOneButton) {
  // A copy, not a reference, so a box that moved would differ from it.
  const ItemRect before = *box;
  Drag(3, 0, 0, 0, 900, 900);  // both buttons
  EXPECT_EQ(box->Left, before.Left);
  diagram.ActiveBox = 0;
  Drag(1, 0, 0, 0, 900, 900);
  EXPECT_EQ(box->Left, before.Left);
}

TEST_F(Interaction, ArrowKeysFollowTheTable) {
  // With the grid on and no Shift, a press ends on a multiple of 150, as 400 to 300; otherwise it
  // changes the value by 15, as 400 to 385. Ctrl switches from position to size.
  const struct {
    int key, shift;
    bool grid;
    int start;  // Left or Width (Right/Left), Top or Height (Up/Down)
    int expected;
    bool size;
  } cases[] = {
      {kRight, 0, true, 100, 300, false}, {kRight, 0, false, 100, 115, false},
      {kRight, 1, true, 100, 115, false}, {kRight, 2, true, 100, 300, true},
      {kRight, 2, false, 100, 115, true}, {kRight, 3, true, 100, 115, true},
      {kLeft, 0, true, 100, 0, false},    {kLeft, 0, true, 400, 300, false},
      {kLeft, 0, false, 15, 0, false},    {kLeft, 1, true, 15, 0, false},
      {kLeft, 1, true, 16, 1, false},     {kLeft, 2, true, 400, 300, true},
      {kLeft, 2, false, 400, 385, true},  {kLeft, 3, true, 400, 385, true},
      {kLeft, 2, false, 10, 0, true},  // never below zero
      {kDown, 0, true, 100, 300, false},  {kDown, 1, false, 100, 115, false},
      {kDown, 2, true, 100, 300, true},   {kUp, 0, true, 100, 0, false},
      {kUp, 1, true, 15, 0, false},       {kUp, 3, true, 400, 385, true},
      {kRight, 4, true, 100, 100, false},  // Alt changes nothing
  };
  for (const auto& c : cases) {
    settings.SnapToGrid = c.grid;
    const bool horizontal = c.key == kLeft || c.key == kRight;
    // Refers to the box's own field, so the handler's change shows through it after the start
    // value is set.
    std::int32_t& value =
        c.size ? (horizontal ? box->Width : box->Height) : (horizontal ? box->Left : box->Top);
    value = c.start;
    diagram.Form_KeyDown(c.key, c.shift);
    EXPECT_EQ(value, c.expected) << "key " << c.key << " shift " << c.shift << " grid " << c.grid
                                 << " from " << c.start;
  }
}

TEST_F(Interaction, AnyKeyRedrawsTheActiveBoxLinks) {
  Place("#2=CONTEXT", 3000, 100);  // linked to box 1
  // Cleared first, so that the 2 below can only come from this key press; box 2 is active because
  // it was placed last.
  diagram.DraggedBox = 0;
  diagram.Form_KeyDown('A', 0);
  EXPECT_EQ(diagram.DraggedBox, 2);
  EXPECT_TRUE(diagram.Link(1).Pointer.Visible);
}

TEST_F(Interaction, KeyReleaseShortcuts) {
  // Ctrl+F searches, F alone does not.
  diagram.Form_KeyUp(70, 0);
  EXPECT_TRUE(platform.prompts.empty());
  diagram.Form_KeyUp(70, 2);
  ASSERT_EQ(platform.prompts.size(), 1u);
  // Ctrl+Alt+T shows the diagnostics, with Shift too it does not.
  diagram.Form_KeyUp(84, 7);
  EXPECT_EQ(host.diagnostics, 0);
  diagram.Form_KeyUp(84, 6);
  EXPECT_EQ(host.diagnostics, 1);

  // Shift+Enter places at the centre of the visible part; with Ctrl as well nothing happens.
  diagram.View.HScrollValue = 0;
  diagram.Form_KeyUp(13, 3);
  EXPECT_EQ(diagram.BoxCount(), 1);
  diagram.Form_KeyUp(13, 1);
  ASSERT_EQ(diagram.BoxCount(), 2);
  // Half the window size is a window position; subtracting the surface's offset turns it into a
  // position on the diagram.
  EXPECT_EQ(diagram.Box(2).Left, diagram.View.FensterWidth / 2 - diagram.View.DiagramLeft);
  EXPECT_EQ(diagram.Box(2).Top, diagram.View.FensterHeight / 2 - diagram.View.DiagramTop);

  // Delete works only while the remove button is enabled.
  window.EnableButton("RemoveEntity", false);
  diagram.Form_KeyUp(46, 0);
  EXPECT_EQ(diagram.BoxCount(), 2);
  window.EnableButton("RemoveEntity", true);
  // Backspace (8) removes the box just as Delete (46) does.
  diagram.Form_KeyUp(8, 0);
  EXPECT_EQ(diagram.BoxCount(), 1);
}

TEST_F(Interaction, ShiftEnterPutsEachNewBoxAtTheNearestFreePlace) {
  // Drops the box placed in setup before ten other records are parsed.
  diagram.ResetTables();
  std::initializer_list<std::string> records = {
      "#1=A_ITEM(#2);", "#2=B_ITEM(#3);", "#3=C_ITEM(#4);", "#4=D_ITEM(#5);",  "#5=E_ITEM(#6);",
      "#6=F_ITEM(#7);", "#7=G_ITEM(#8);", "#8=H_ITEM(#9);", "#9=I_ITEM(#10);", "#10=J_ITEM('x');"};
  Parse(records);
  host.labelText = "in the way";
  diagram.NeuesLabel("");  // at the centre, where the boxes would go
  diagram.Label(1).Left = diagram.View.FensterWidth / 2;
  diagram.Label(1).Top = diagram.View.FensterHeight / 2;
  for (int k = 0; k < 10; ++k) {
    // A placed entry leaves the list, so the first entry is a new record in each round.
    List().selected = 0;
    diagram.Form_KeyUp(13, 1);
  }
  ASSERT_EQ(diagram.BoxCount(), 10);
  // The comparisons are strict, so boxes that only share an edge do not count as overlapping.
  auto overlap = [](const ItemRect& a, const ItemRect& b) {
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
  };
  for (std::int32_t i = 1; i <= 10; ++i) {
    const DiagramBox& box = diagram.Box(i);
    EXPECT_EQ(box.Left % 150, 0) << i;
    EXPECT_EQ(box.Top % 150, 0) << i;
    EXPECT_LE(box.Right(), diagram.View.DiagramWidth) << i;
    EXPECT_LE(box.Bottom(), diagram.View.DiagramHeight) << i;
    EXPECT_FALSE(overlap(box, diagram.Label(1))) << i;
    for (std::int32_t j = 1; j < i; ++j) EXPECT_FALSE(overlap(box, diagram.Box(j))) << i << j;
    // Near the centre: within a few grid steps of it.
    EXPECT_LT(std::abs(box.Top - diagram.View.FensterHeight / 2), 1500) << i;
  }
}

TEST_F(Interaction, SnapshotSelectionIsClippedToTheSurface) {
  diagram.Drag.SnapshotSelecting = true;
  diagram.picDiagram_MouseDown(1, 0, 300, 200);
  // The pointer ends left of its start and far below the surface, so both clipping and a backwards
  // drag are covered.
  diagram.picDiagram_MouseMove(1, 0, -100, 900000);
  EXPECT_TRUE(diagram.Drag.SchussVisible);
  EXPECT_EQ(diagram.Box(1).Left, 100);  // nothing moves meanwhile
  diagram.picDiagram_MouseUp(1, 0, -100, 900000);
  EXPECT_FALSE(diagram.Drag.SnapshotSelecting);
  EXPECT_FALSE(diagram.Drag.SchussVisible);
  EXPECT_EQ(host.snapshots, 1);
  // The area is still readable after the release. Its left edge is the pointer's -100 clipped to
  // 0, its top the start's 200.
  const ItemRect& area = diagram.Drag.picSchuss;
  EXPECT_EQ(area.Left, 0);
  EXPECT_EQ(area.Top, 200);
  EXPECT_EQ(area.Top + area.Height, diagram.View.DiagramHeight);
}

}  // namespace
}  // namespace quorvel
