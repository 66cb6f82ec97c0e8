#include "diagram/editlinks.h"

#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

using EditLinksTest = DiagramTest;

TEST_F(EditLinksTest, ListsEveryLinkOfTheBoxAndAppliesTheSelectedOne) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);     // link 1: box 1 -> box 2
  Place("#3=DEFINITION", 0, 3000);  // links 2 (3 -> 1) and 3 (3 -> 2)
  EditLinks dialog(diagram, 1);
  EXPECT_EQ(dialog.lblLinkSource, "#1=PRODUCT");
  EXPECT_EQ(dialog.targets, (Strings{"#2=CONTEXT", "#3=DEFINITION"}));
  EXPECT_EQ(dialog.links, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(dialog.selected, 0);

  // Choices for another entry are dropped when the selection changes.
  dialog.optWeg_Click(2);
  dialog.cmbTarget_Click(1);
  EXPECT_EQ(dialog.workingShape, 0);
  dialog.optWeg_Click(1);
  dialog.optDotted_Click();
  dialog.cmdApply_Click();
  EXPECT_EQ(diagram.Link(2).Shape, 1);
  EXPECT_EQ(diagram.Link(2).Style, 2);
  EXPECT_EQ(diagram.Link(1).Shape, 0);

  // Cancel is closing without Apply.
  EditLinks cancelled(diagram, 1);
  cancelled.cmbTarget_Click(1);
  EXPECT_EQ(cancelled.workingShape, 1);
  cancelled.optSolid_Click();
  EXPECT_EQ(diagram.Link(2).Style, 2);
}

TEST_F(EditLinksTest, TheMenuCommandErasesAndRedrawsAroundTheDialog) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  diagram.mnuEditLinks_Click();
  EXPECT_EQ(host.editLinks, (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(diagram.Link(1).Pointer.Visible);
  // With a label active the command does nothing.
  host.labelText = "x";
  diagram.NeuesLabel("");
  diagram.mnuEditLinks_Click();
  EXPECT_EQ(host.editLinks.size(), 1u);
}

}  // namespace
}  // namespace quorvel
