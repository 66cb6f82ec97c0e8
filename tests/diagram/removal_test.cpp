#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

using Removal = DiagramTest;

TEST_F(Removal, BoxInTheMiddleRenumbersBoxesLinksAndInstances) {
  Parse({"#1=A();", "#2=B();", "#3=C();", "#4=D();", "#5=E(#3);"});
  for (const char* e : {"#1=A", "#2=B", "#3=C", "#4=D", "#5=E"}) Place(e, 0, 0);
  ASSERT_EQ(diagram.LinkCount(), 1);  // from box 5 to box 3
  diagram.txtEntity_GotFocus(2);
  diagram.HauWegDieScheisse();
  ASSERT_EQ(diagram.BoxCount(), 4);
  EXPECT_EQ(diagram.ActiveBox, 2);
  EXPECT_EQ(diagram.Box(2).Text, "#3=C");
  EXPECT_EQ(diagram.Link(1).FromBox, 4);
  EXPECT_EQ(diagram.Link(1).ToBox, 2);
  EXPECT_EQ(diagram.FindLink(4, 2), 1);
  EXPECT_EQ(session.table[4].TextBoxIndex(), 3);
  EXPECT_EQ(session.table[2].TextBoxIndex(), 0);
  // The instance is offered again.
  diagram.ListMode = "Attribute";
  diagram.ListeUmschalten();
  EXPECT_EQ(List().items, (Strings{"#2=B"}));

  // The last box: the one before becomes active.
  diagram.txtEntity_GotFocus(4);
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.BoxCount(), 3);
  EXPECT_EQ(diagram.ActiveBox, 3);
  EXPECT_EQ(diagram.LinkCount(), 0);
}

TEST_F(Removal, LastBoxWithLabelsLeftActivatesLabelOneAndBack) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  host.labelText = "a";
  diagram.NeuesLabel("");
  host.labelText = "b";
  diagram.NeuesLabel("");
  diagram.txtEntity_GotFocus(1);
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.BoxCount(), 0);
  EXPECT_FALSE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveLabel, 1);
  EXPECT_EQ(diagram.ListMode, "Alles");

  // The only item goes: the diagram is empty.
  diagram.HauWegDieScheisse();  // label 1; label "b" moves down and is active
  EXPECT_EQ(diagram.LabelCount(), 1);
  EXPECT_EQ(diagram.Label(1).Text, "b");
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.LabelCount(), 0);
  EXPECT_EQ(diagram.BoxCount(), 0);
}

TEST_F(Removal, LabelThatNamesALinkLeavesTheLinkUnlabelled) {
  Parse();
  labels.text = "L";
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);     // link 1, label L1
  Place("#3=DEFINITION", 0, 2000);  // links 2 and 3, labels L2 and L3
  diagram.txtLabel_GotFocus(1);
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.Link(1).LabelIndex, 0);
  EXPECT_EQ(diagram.Link(2).LabelIndex, 1);
  EXPECT_EQ(diagram.Link(3).LabelIndex, 2);
  EXPECT_EQ(diagram.Label(1).Text, "L2");
  EXPECT_EQ(diagram.ActiveLabel, 1);

  // The last label while boxes exist: box 1 becomes active.
  diagram.txtLabel_GotFocus(2);
  diagram.HauWegDieScheisse();
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.LabelCount(), 0);
  EXPECT_TRUE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveBox, 1);
}

TEST_F(Removal, InstanceBoxTakesItsAttributeBoxesAlong) {
  Parse();
  Place("#2=CONTEXT", 0, 0);     // box 1
  Place("#1=PRODUCT", 0, 1000);  // box 2, linked
  // An attribute box of #1 before its instance box would need it placed earlier: put one at
  // box 3 and move it to the front by hand.
  auto addAttribute = [&](const std::string& entry) {
    diagram.ActiveBox = 2;
    diagram.ListMode = "Attribute";
    List().items = {entry};
    List().selected = 0;
    diagram.AddItemToDiagram();
  };
  addAttribute("(1) 'p'");
  addAttribute("(2) 'name'");
  ASSERT_EQ(diagram.BoxCount(), 4);
  std::swap(diagram.Box(1), diagram.Box(3));  // attribute box first, #2 third
  session.table[2].TextBoxIndex(3);
  diagram.InstanceTableReplaced();
  diagram.MachMaFrisch();

  diagram.txtEntity_GotFocus(2);
  diagram.HauWegDieScheisse();
  ASSERT_EQ(diagram.BoxCount(), 1);
  EXPECT_EQ(diagram.Box(1).Text, "#2=CONTEXT");
  EXPECT_EQ(session.table[2].TextBoxIndex(), 1);
  EXPECT_EQ(session.table[1].TextBoxIndex(), 0);
  EXPECT_EQ(diagram.LinkCount(), 0);

  // An attribute box alone leaves its instance box as it was.
  diagram.ListMode = "Attribute";
  diagram.ListeUmschalten();
  Place("#1=PRODUCT", 0, 1000);
  addAttribute("(3) $");
  diagram.HauWegDieScheisse();
  EXPECT_EQ(diagram.BoxCount(), 2);
  EXPECT_EQ(session.table[1].TextBoxIndex(), 2);
}

}  // namespace
}  // namespace quorvel
