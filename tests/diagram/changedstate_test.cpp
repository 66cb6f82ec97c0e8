// The changed state: what sets it and what leaves it alone.
#include <gtest/gtest.h>

#include <functional>

#include "diagram/diagramfixture.h"
#include "diagram/editlinks.h"

namespace quorvel {
namespace {

// A struct of its own rather than an alias, because every command in the table takes the fixture
// by reference; the lambdas need no captures and reach diagram, platform and Place through it.
struct ChangedState : DiagramTest {
  // Boxes 1 (#1) and 2 (#3) with one link between them and a free label, all saved.
  void Fresh() {
    // All commands run inside one test, so the items left by the previous one must go before the
    // boxes can be numbered 1 and 2 again.
    diagram.ResetTables();
    Parse();
    Place("#1=PRODUCT", 0, 0);
    Place("#3=DEFINITION", 3000, 1500);
    host.labelText = "note";
    diagram.NeuesLabel("");
    // The new label has become the active item. Box 1 is activated again so that commands such as
    // removing, colour and bold act on it.
    diagram.txtEntity_GotFocus(1);
    // Must come last, because placing boxes and adding the label set the flag themselves.
    diagram.SetChanged(false);
  }
};

TEST_F(ChangedState, CommandsThatChangeTheDiagramSetIt) {
  const struct {
    const char* name;
    bool changes;
    std::function<void(ChangedState&)> command;
  } cases[] = {
      {"placing", true, [](ChangedState& t) { t.Place("#2=CONTEXT", 6000, 0); }},
      {"a free label", true, [](ChangedState& t) { t.diagram.NeuesLabel(""); }},
      {"moving", true,
       [](ChangedState& t) {
         // The point 10, 10 lies inside box 1, which starts at 0, 0. No button release follows, so
         // the move alone has to set the flag.
         t.diagram.picDiagram_MouseDown(1, 0, 10, 10);
         t.diagram.picDiagram_MouseMove(1, 0, 400, 10);
       }},
      {"resizing", true,
       [](ChangedState& t) {
         t.diagram.picDiagram_MouseDown(2, 0, 10, 10);
         t.diagram.picDiagram_MouseMove(2, 0, 400, 10);
       }},
      {"an arrow key", true, [](ChangedState& t) { t.diagram.Form_KeyDown(39, 0); }},
      {"removing", true, [](ChangedState& t) { t.diagram.HauWegDieScheisse(); }},
      {"clearing", true, [](ChangedState& t) { t.diagram.ClearDiagram(); }},
      {"colour", true,
       [](ChangedState& t) {
         // One answer serves one dialog, so the cancelled case further down finds none left, and
         // that counts as cancelling.
         t.platform.colorAnswers = {0x00FF00};
         t.diagram.mnuBoxFarbe_Click();
       }},
      {"bold", true, [](ChangedState& t) { t.diagram.mnuEinzelBold_Click(); }},
      {"entity text", true,
       [](ChangedState& t) {
         t.platform.inputAnswers = {"#1=NEW TEXT"};
         t.diagram.mnuEditEntity_Click();
       }},
      {"link shape", true,
       [](ChangedState& t) {
         EditLinks dialog(t.diagram, 1);
         dialog.optWeg_Click(2);
         dialog.cmdApply_Click();
       }},
      // Looking, choosing and cancelling change nothing the file keeps.
      {"a click without a move", false,
       [](ChangedState& t) {
         t.diagram.picDiagram_MouseDown(1, 0, 10, 10);
         t.diagram.picDiagram_MouseMove(1, 0, 10, 10);
         t.diagram.picDiagram_MouseUp(1, 0, 10, 10);
       }},
      {"activating", false, [](ChangedState& t) { t.diagram.txtEntity_GotFocus(2); }},
      {"the item list", false, [](ChangedState& t) { t.diagram.ListeUmschalten(); }},
      {"scrolling and redrawing", false,
       [](ChangedState& t) {
         t.diagram.VScroll_Change(500);
         t.diagram.MachMaFrisch();
       }},
      {"colour cancelled", false, [](ChangedState& t) { t.diagram.mnuBoxFarbe_Click(); }},
      {"entity text cancelled", false, [](ChangedState& t) { t.diagram.mnuEditEntity_Click(); }},
      {"link dialog without a change", false,
       [](ChangedState& t) { EditLinks(t.diagram, 1).cmdApply_Click(); }},
  };
  for (const auto& c : cases) {
    Fresh();
    c.command(*this);
    // The name tells which row failed, since all rows share this line.
    EXPECT_EQ(diagram.Changed(), c.changes) << c.name;
  }
  // New tables for a new instance table start unchanged.
  diagram.SetChanged(true);
  // The flag was set on purpose just before; otherwise the check would pass even if ResetTables
  // left it alone.
  diagram.ResetTables();
  EXPECT_FALSE(diagram.Changed());
}

}  // namespace
}  // namespace quorvel
