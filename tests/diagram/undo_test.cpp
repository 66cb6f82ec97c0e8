// Undo and redo: every kind of command is one step that undo takes back exactly and redo
// brings again; the changed state follows; the history's limits; a load empties it.
#include <gtest/gtest.h>

#include <functional>

#include "diagram/diagramfixture.h"
#include "diagram/editlinks.h"

namespace quorvel {
namespace {

// Runs the link dialog as the shell does, changing the shape of the box's first link.
struct LinkDialogHost : ScriptedHost {
  // Null until UndoTest's constructor sets it; EditLinks dereferences it unchecked.
  Diagram* diagram = nullptr;
  void EditLinks(std::int32_t box) override {
    // The qualified name is needed because this method hides the class of the same name.
    quorvel::EditLinks dialog(*diagram, box);
    dialog.optWeg_Click(2);
    dialog.cmdApply_Click();
  }
};

// Replaces the fixture's host by linkHost, so scripted answers such as the label text have to be
// set on linkHost to reach the diagram.
struct UndoTest : DiagramTest {
  LinkDialogHost linkHost;
  UndoTest() {
    linkHost.diagram = &diagram;
    linkHost.labelText = "note";
    diagram.Host = &linkHost;
  }
  // Places the list's entry by a double click at the point, its second press included.
  void Add(const std::string& entry, double x, double y) {
    const auto it = std::find(List().items.begin(), List().items.end(), entry);
    // ASSERT leaves Add but not the calling test, which goes on without the box.
    ASSERT_NE(it, List().items.end()) << entry;
    List().selected = static_cast<int>(it - List().items.begin());
    // The double click carries no coordinates, so the press before it has to supply the place.
    diagram.picDiagram_MouseDown(1, 0, x, y);
    diagram.picDiagram_DblClick();
  }
  // The list is filled last, since Add looks its entry up there and needs the parsed instances.
  void Fresh() {
    diagram.ResetTables();
    Parse();
    diagram.ListeUmschalten();
  }
  // Box number of each instance in table order, 0 for one that is not on the diagram. The numbers
  // live in the session's table, so they are compared separately from the diagram's state.
  std::vector<std::int32_t> BoxIndexes() {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 1; i <= session.table.Size(); ++i)
      out.push_back(session.table[i].TextBoxIndex());
    return out;
  }
};

TEST_F(UndoTest, EveryKindOfStepIsUndoneAndRedoneExactly) {
  Fresh();
  // The commands build on each other: the mouse and key steps after the first Move act on box 1,
  // which that step made active, so reordering entries changes what later ones do.
  const struct {
    const char* name;  // the step's name in the menu
    std::function<void(UndoTest&)> command;
  } script[] = {
      {"Add", [](UndoTest& t) { t.Add("#1=PRODUCT", 0, 0); }},
      {"Add", [](UndoTest& t) { t.Add("#3=DEFINITION", 3000, 1500); }},
      {"Add Relating",  // #4 refers to #3
       [](UndoTest& t) {
         t.diagram.txtEntity_GotFocus(2);
         t.diagram.txtEntity_MouseDown(2, 2);
         t.diagram.mnuRelatingItem_Click(0);
       }},
      {"Move",
       [](UndoTest& t) {
         t.diagram.txtEntity_GotFocus(1);
         t.diagram.picDiagram_MouseDown(1, 0, 10, 10);
         // Two mouse moves before the release must still make a single step.
         t.diagram.picDiagram_MouseMove(1, 0, 400, 10);
         t.diagram.picDiagram_MouseMove(1, 0, 900, 300);
         t.diagram.picDiagram_MouseUp(1, 0, 900, 300);
       }},
      {"Resize",
       [](UndoTest& t) {
         t.diagram.picDiagram_MouseDown(2, 0, 10, 10);
         t.diagram.picDiagram_MouseMove(2, 0, 700, 400);
         t.diagram.picDiagram_MouseUp(2, 0, 700, 400);
       }},
      {"Move",  // a held key repeats; its release ends the step
       [](UndoTest& t) {
         t.diagram.Form_KeyDown(39, 0);
         t.diagram.Form_KeyDown(39, 0);
         t.diagram.Form_KeyDown(40, 0);
         t.diagram.Form_KeyUp(40, 0);
       }},
      {"Resize",
       [](UndoTest& t) {
         // The mask 2 makes the same arrow key resize the box instead of moving it.
         t.diagram.Form_KeyDown(39, 2);
         t.diagram.Form_KeyUp(39, 2);
       }},
      {"Colour",
       [](UndoTest& t) {
         t.platform.colorAnswers = {0x00FF00};
         t.diagram.mnuBoxFarbe_Click();
       }},
      {"Bold", [](UndoTest& t) { t.diagram.mnuEinzelBold_Click(); }},
      {"Edit Text",
       [](UndoTest& t) {
         t.platform.inputAnswers = {"#1=NEW TEXT"};
         t.diagram.mnuEditEntity_Click();
       }},
      {"Edit Links", [](UndoTest& t) { t.diagram.mnuEditLinks_Click(); }},
      {"New Label", [](UndoTest& t) { t.diagram.NeuesLabel(""); }},
      {"Edit Text",
       [](UndoTest& t) {
         t.platform.inputAnswers = {"other note"};
         t.diagram.mnuEditLabel_Click();
       }},
      {"Delete", [](UndoTest& t) { t.diagram.HauWegDieScheisse(); }},  // the label
      {"Settings",
       [](UndoTest& t) {
         // The Step object has to exist before the first change and ends with the lambda, so both
         // assignments fall into one step, including the colour that is kept in the settings.
         const Diagram::Step step(t.diagram, "Settings");
         t.diagram.Graphics.CornerRadius = 50;
         t.settings.ColorFore = 0x112233;
       }},
      {"Delete",
       [](UndoTest& t) {
         t.diagram.txtEntity_GotFocus(1);
         t.diagram.HauWegDieScheisse();
       }},
      {"Add",
       [](UndoTest& t) {
         t.diagram.ListMode = "Attribute";
         t.diagram.ListeUmschalten();  // every instance not on the diagram
         t.List().selected = 0;
         t.diagram.Form_KeyUp(13, 1);  // Shift+Enter
       }},
      {"Clear Diagram", [](UndoTest& t) { t.diagram.ClearDiagram(); }},
  };

  // Seeded before the first command, so states[k] is the state before step k and states[k + 1] the
  // one after it; the 18 commands leave 19 entries. indexes and pictures are laid out alike.
  std::vector<DiagramState> states{diagram.CaptureState()};
  std::vector<std::vector<std::int32_t>> indexes{BoxIndexes()};
  // What is drawn after a full redraw, so that undo is compared with the picture it restores.
  auto drawn = [&] {
    diagram.MachMaFrisch();
    return diagram.Display().items.size();
  };
  std::vector<std::size_t> pictures{drawn()};
  for (const auto& step : script) {
    step.command(*this);
    EXPECT_EQ(diagram.UndoCaption(), std::string("Undo ") + step.name);
    EXPECT_FALSE(diagram.CanRedo());
    states.push_back(diagram.CaptureState());
    indexes.push_back(BoxIndexes());
    pictures.push_back(drawn());
    // A command without effect would make the undo check below pass for nothing, so each step must
    // differ from its predecessor.
    EXPECT_FALSE(states.back().SameDiagram(states[states.size() - 2])) << step.name;
  }
  // The loops below pair steps with script entries by position, so a wrong count ends the test
  // here.
  ASSERT_EQ(diagram.History().UndoCount(), std::size(script));

  // The index is unsigned, so it is tested before it is lowered: the body sees 17 down to 0.
  for (std::size_t k = std::size(script); k-- > 0;) {
    EXPECT_EQ(diagram.UndoCaption(), std::string("Undo ") + script[k].name);
    diagram.Undo();
    EXPECT_TRUE(diagram.CaptureState().SameDiagram(states[k])) << "undoing " << script[k].name;
    EXPECT_EQ(BoxIndexes(), indexes[k]) << script[k].name;
    // No redraw is asked for here, unlike in drawn(), so Undo itself must have renewed the display
    // list.
    EXPECT_EQ(diagram.Display().items.size(), pictures[k]) << script[k].name;
    EXPECT_EQ(diagram.RedoCaption(), std::string("Redo ") + script[k].name);
  }
  EXPECT_FALSE(diagram.CanUndo());
  EXPECT_EQ(diagram.UndoCaption(), "Undo");
  for (std::size_t k = 0; k < std::size(script); ++k) {
    diagram.Redo();
    EXPECT_TRUE(diagram.CaptureState().SameDiagram(states[k + 1])) << "redoing " << script[k].name;
    EXPECT_EQ(BoxIndexes(), indexes[k + 1]) << script[k].name;
  }
  EXPECT_FALSE(diagram.CanRedo());
  EXPECT_EQ(diagram.RedoCaption(), "Redo");
}

TEST_F(UndoTest, CommandsThatChangeNothingLeaveNoStep) {
  Fresh();
  Add("#1=PRODUCT", 0, 0);
  // Counted after the placing, so that a step left by any of the commands below shows as a
  // difference.
  const std::size_t steps = diagram.History().UndoCount();
  diagram.picDiagram_MouseDown(1, 0, 10, 10);
  diagram.picDiagram_MouseUp(1, 0, 10, 10);
  // No colour answer is scripted, which the dialog reports as a cancel.
  diagram.mnuBoxFarbe_Click();  // cancelled
  diagram.txtEntity_GotFocus(1);
  diagram.ListeUmschalten();
  EXPECT_EQ(diagram.History().UndoCount(), steps);
}

TEST_F(UndoTest, ANewStepAfterUndoDropsRedo) {
  Fresh();
  Add("#1=PRODUCT", 0, 0);
  Add("#2=CONTEXT", 3000, 0);
  diagram.Undo();
  EXPECT_TRUE(diagram.CanRedo());
  Add("#3=DEFINITION", 3000, 1500);
  EXPECT_FALSE(diagram.CanRedo());
  // The boxes are #1 and #3; the undone #2 can't come back.
  EXPECT_EQ(diagram.BoxCount(), 2);
}

TEST_F(UndoTest, UndoingToTheSavedDiagramClearsTheChangedState) {
  Fresh();
  Add("#1=PRODUCT", 0, 0);
  // Marks the present state as the saved one. The steps below cross it in both directions, and the
  // changed state must be clear at this point of the history alone, not before or after it.
  diagram.SetChanged(false);  // saved
  Add("#2=CONTEXT", 3000, 0);
  EXPECT_TRUE(diagram.Changed());
  diagram.Undo();
  EXPECT_FALSE(diagram.Changed());
  diagram.Undo();  // before the save
  EXPECT_TRUE(diagram.Changed());
  diagram.Redo();
  EXPECT_FALSE(diagram.Changed());
  diagram.Redo();
  EXPECT_TRUE(diagram.Changed());
}

TEST_F(UndoTest, ParsingOrLoadingEmptiesTheHistory) {
  Fresh();
  Add("#1=PRODUCT", 0, 0);
  Add("#2=CONTEXT", 3000, 0);
  // Leaves one step to undo and one to redo, so the load has both sides to empty.
  diagram.Undo();
  diagram.RestoreTables({}, {}, {});  // what a diagram file load does
  EXPECT_FALSE(diagram.CanUndo());
  EXPECT_FALSE(diagram.CanRedo());
  Add("#2=CONTEXT", 3000, 0);
  diagram.ResetTables();  // a new instance table
  EXPECT_FALSE(diagram.CanUndo());
}

TEST_F(UndoTest, TheHistoryKeepsTheNewestThousandSteps) {
  Fresh();
  Add("#1=PRODUCT", 0, 0);
  diagram.txtEntity_GotFocus(1);
  // With the placing this makes 1101 steps, so the oldest 101 are dropped, the placing among them.
  // Each release closes its own step; without it the repeated presses would merge into one.
  for (int i = 0; i < 1100; ++i) {
    diagram.Form_KeyDown(i % 2 ? 37 : 39, 1);  // Shift: one pixel to the right and back
    diagram.Form_KeyUp(i % 2 ? 37 : 39, 1);
  }
  EXPECT_EQ(diagram.History().UndoCount(), UndoHistory::kMaxSteps);
  EXPECT_LE(diagram.History().Bytes(), UndoHistory::kMaxBytes);
  while (diagram.CanUndo()) diagram.Undo();
  // The 1000 undos stop after the first 100 key steps, when the box was already there.
  EXPECT_EQ(diagram.BoxCount(), 1);  // the placing fell out of the history
}

TEST(UndoHistoryLimits, TheOldestStepsGoPastOneHundredMegabytes) {
  UndoHistory history;
  DiagramState big;
  big.boxes.resize(1);
  big.boxes[0].Text.assign(30u * 1024u * 1024u, 'x');
  for (int i = 0; i < 5; ++i) history.Record("Edit Text", big);
  EXPECT_LE(history.Bytes(), UndoHistory::kMaxBytes);
  // Three texts of 30 MB make 90 MB and fit; a fourth would make 120 MB, so the two oldest of the
  // five go.
  EXPECT_EQ(history.UndoCount(), 3u);
}

}  // namespace
}  // namespace quorvel
