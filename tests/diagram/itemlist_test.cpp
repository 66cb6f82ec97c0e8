#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

using ItemList = DiagramTest;

TEST_F(ItemList, ListeCyclesThroughTheSelectionsOfTheActiveBox) {
  Parse();
  // Without an active box the switch leaves the full list alone.
  diagram.ListeUmschalten();
  EXPECT_EQ(diagram.ListMode, "Alles");
  EXPECT_EQ(List().items.size(), 4u);

  Place("#3=DEFINITION", 0, 0);
  const struct {
    const char* mode;
    const char* caption;
    Strings items;
  } cycle[] = {
      {"Related", "Entities related by #3:", {"#1=PRODUCT", "#2=CONTEXT"}},
      {"Relating", "Entities relating to #3:", {"#4=OTHER_THING", "#4=OTHER_THING"}},
      {"Attribute", "Attribute values of #3:", {"(1) 'x'"}},
      {"Alles", "Entities in STEP File:", {"#1=PRODUCT", "#2=CONTEXT", "#4=OTHER_THING"}},
  };
  for (const auto& step : cycle) {
    diagram.ListeUmschalten();
    EXPECT_EQ(diagram.ListMode, step.mode);
    EXPECT_EQ(window.Text("lblItemList"), step.caption);
    EXPECT_EQ(List().items, step.items) << step.mode;
    EXPECT_EQ(List().selected, 0);
    EXPECT_EQ(window.panels["Status"], "Choose item to add to Diagram.");
  }
  // A record referring to #3 twice offers it twice, and neither once #3 is placed.
  diagram.ClearDiagram();
  Place("#4=OTHER_THING", 0, 0);
  diagram.ListeUmschalten();
  EXPECT_EQ(List().items, (Strings{"#3=DEFINITION", "#3=DEFINITION"}));
  Place("#3=DEFINITION", 0, 1000);
  diagram.txtEntity_GotFocus(1);
  diagram.ListMode = "Alles";
  diagram.ListeUmschalten();
  EXPECT_TRUE(List().items.empty());
  EXPECT_FALSE(window.Control("cmbEntityWahl").enabled);
  EXPECT_EQ(window.panels["Status"], "-- No Entities available for this selection --");
}

TEST_F(ItemList, AnInstanceNameOnTheDiagramHidesEveryRecordOfThatName) {
  Parse({"#1=A();", "#2=B();", "#2=C();", "#3=D(#2);"});
  ASSERT_EQ(session.table.InstanceCount, 4);
  Place("#2=B", 0, 0);
  diagram.ListMode = "Attribute";
  diagram.ListeUmschalten();
  EXPECT_EQ(List().items, (Strings{"#1=A", "#3=D"}));
}

TEST_F(ItemList, SearchFindsEntityNamesInUpperCase) {
  Parse({"#1=CARTESIAN_POINT();", "#12=LINE();", "#3=VERTEX_POINT();"});
  Place("#3=VERTEX_POINT", 0, 0);
  platform.inputAnswers = {"point"};
  diagram.EntitySuchen();
  EXPECT_EQ(platform.prompts.back().prompt, "Enter a search string:");
  EXPECT_EQ(diagram.ListMode, "Suchen");
  EXPECT_EQ(List().items, (Strings{"#1=CARTESIAN_POINT"}));
  EXPECT_EQ(window.Text("lblItemList"), "1 matches found:");
  EXPECT_TRUE(window.Control("cmbEntityWahl").enabled);

  // Numbers are not searched; no hits give the full list back.
  platform.inputAnswers = {"12"};
  diagram.EntitySuchen();
  EXPECT_EQ(platform.OnlyMessage(), "No matches found");
  EXPECT_EQ(diagram.ListMode, "Alles");
  EXPECT_EQ(List().items, (Strings{"#1=CARTESIAN_POINT", "#12=LINE"}));

  // A cancelled prompt changes nothing.
  diagram.EntitySuchen();
  EXPECT_EQ(diagram.ListMode, "Alles");
}

TEST_F(ItemList, FocusMovesBetweenBoxesAndLabels) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#3=DEFINITION", 0, 1000);
  diagram.ListMode = "Alles";
  diagram.ListeUmschalten();  // related list of box 2
  diagram.txtEntity_GotFocus(1);
  EXPECT_EQ(diagram.ActiveBox, 1);
  EXPECT_EQ(diagram.ListMode, "Related");  // the same selection, for the new box
  EXPECT_EQ(window.Text("lblItemList"), "Entities related by #1:");
  EXPECT_EQ(window.panels["Position"], diagram.PositionText(diagram.Box(1)));

  host.labelText = "note";
  diagram.NeuesLabel("");
  host.labelText = "other";
  diagram.NeuesLabel("");
  diagram.txtEntity_GotFocus(2);
  diagram.txtLabel_GotFocus(1);  // from a box: the full list
  EXPECT_FALSE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveBox, 0);
  EXPECT_EQ(diagram.ListMode, "Alles");
  diagram.ListMode = "Related";
  diagram.txtLabel_GotFocus(2);  // from a label: the list stays
  EXPECT_EQ(diagram.ListMode, "Related");
  EXPECT_EQ(diagram.ActiveLabel, 2);
  diagram.txtEntity_GotFocus(1);  // back to a box: the full list
  EXPECT_TRUE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveLabel, 0);
  EXPECT_EQ(diagram.ListMode, "Alles");

  // Tab order: boxes, then labels; past the end the focus leaves the diagram.
  std::vector<std::pair<bool, int>> order;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(diagram.FocusNextItem(false));
    order.emplace_back(diagram.ActiveIsBox,
                       diagram.ActiveIsBox ? diagram.ActiveBox : diagram.ActiveLabel);
  }
  EXPECT_EQ(order, (std::vector<std::pair<bool, int>>{{true, 2}, {false, 1}, {false, 2}}));
  EXPECT_FALSE(diagram.FocusNextItem(false));
  EXPECT_TRUE(diagram.FocusNextItem(true));
  EXPECT_EQ(diagram.ActiveLabel, 1);
}

}  // namespace
}  // namespace quorvel
