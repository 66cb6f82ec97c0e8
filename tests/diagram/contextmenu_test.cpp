/*
 * Checks the context menu of diagram items: which entries an item gets, how they are captioned,
 * and what choosing them does to boxes and labels. A right-button press on a box or label makes it
 * the subject of the menu and fills the visibility flags and the related, relating and attribute
 * lists; an entry is then chosen by its index in its list. Dialogs take their replies from the
 * test platform and host, and a missing reply counts as cancelling. Commands act on the active
 * item, so the order of placing and activating matters in these tests.
 */
#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"
#include "diagram/editlinks.h"

namespace quorvel {
namespace {

using ContextMenu = DiagramTest;

// Asks for the names in a fixed order and keeps the visible ones, so a comparison with the result
// checks visibility, not the order of the entries in the menu.
Strings Shown(const Diagram& d) {
  Strings shown;
  for (const char* e : {"mnuBoxFarbe", "mnuEinzelBold", "mnuEditLinks", "mnuEditLabel",
                        "mnuEditEntity", "mnuEditAttribute", "mnuKStrich0", "mnuAddRelated",
                        "mnuAddRelating", "mnuAddAttribute", "mnuAddAllRelated",
                        "mnuAddAllRelating", "mnuAddNeighbourhood", "mnuKStrich1", "mnuDelete"})
    if (d.Menu.Visible(e)) shown.push_back(e);
  return shown;
}

TEST_F(ContextMenu, EntriesFollowTheItemKind) {
  Parse();
  Place("#3=DEFINITION", 0, 0);
  // The first argument is the box number, the second the mouse button; 2 is the right one.
  diagram.txtEntity_MouseDown(1, 2);
  EXPECT_EQ(Shown(diagram), (Strings{"mnuBoxFarbe", "mnuEinzelBold", "mnuEditEntity", "mnuKStrich0",
                                     "mnuAddRelated", "mnuAddRelating", "mnuAddAttribute",
                                     "mnuAddAllRelated", "mnuAddAllRelating",
                                     "mnuAddNeighbourhood", "mnuKStrich1", "mnuDelete"}));
  EXPECT_EQ(diagram.MenuEntryText("mnuAddRelated", 0), "#1=PRODUCT");
  // #4 refers to #3 twice: listed twice.
  EXPECT_EQ(diagram.Menu.relating, (std::vector<std::int32_t>{4, 4}));
  EXPECT_EQ(diagram.MenuEntryText("mnuAddAttribute", 0), "(1) 'x'");
  // The first argument tells labels (true) from boxes (false). Both are numbered from 1, so the
  // number alone would not show which item is meant.
  EXPECT_TRUE(diagram.ContextMenuFor(false, 1));
  EXPECT_FALSE(diagram.ContextMenuFor(true, 1));

  // An attribute box: no Add entries, no Edit Entity; links make Edit Links appear.
  diagram.ListMode = "Attribute";
  // The list is filled by hand with one attribute value of #3, whose box is active. Placing it
  // creates box 2 and a link from box 1, and that link is what brings up Edit Links.
  List().items = {"(1) 'x'"};
  List().selected = 0;
  diagram.AddItemToDiagram();
  diagram.txtEntity_MouseDown(2, 2);
  EXPECT_EQ(Shown(diagram), (Strings{"mnuBoxFarbe", "mnuEinzelBold", "mnuEditLinks",
                                     "mnuEditAttribute", "mnuKStrich1", "mnuDelete"}));
  // The link still exists; with straight connections the entry is hidden all the same.
  settings.StraightConnections = true;
  diagram.txtEntity_MouseDown(2, 2);
  EXPECT_FALSE(diagram.Menu.Visible("mnuEditLinks"));

  // A label right after: never Edit Attribute value.
  host.labelText = "note";
  diagram.NeuesLabel("");
  diagram.txtLabel_MouseDown(1, 2);
  EXPECT_EQ(Shown(diagram),
            (Strings{"mnuBoxFarbe", "mnuEinzelBold", "mnuEditLabel", "mnuKStrich1", "mnuDelete"}));
  // A right-click elsewhere than on the active item prepares, but shows nothing.
  EXPECT_FALSE(diagram.ContextMenuFor(false, 1));
  // The label is the active item now, so the two answers are the reverse of those for box 1 at the
  // start.
  EXPECT_TRUE(diagram.ContextMenuFor(true, 1));
}

// The only instance related to #1 is #2, which already has a box, and nothing refers to #1. Placed
// instances are left out of the lists, so both lists end up empty and their entries disappear.
TEST_F(ContextMenu, NoSubMenusWithoutEntries) {
  Parse({"#1=A(#2);", "#2=B();"});
  Place("#2=B", 0, 0);
  Place("#1=A", 0, 1000);
  diagram.txtEntity_MouseDown(2, 2);
  EXPECT_FALSE(diagram.Menu.Visible("mnuAddRelated"));
  EXPECT_FALSE(diagram.Menu.Visible("mnuAddAllRelated"));
  EXPECT_FALSE(diagram.Menu.Visible("mnuAddAllRelating"));
  // Add Neighbourhood is offered on every instance box, and the separator above it.
  EXPECT_TRUE(diagram.Menu.Visible("mnuAddNeighbourhood"));
  EXPECT_TRUE(diagram.Menu.Visible("mnuKStrich0"));
}

// The limit is 40 characters: an entry of exactly 40 stays whole, one of 41 keeps its first 40 and
// gets three dots.
TEST_F(ContextMenu, LongEntriesAreShortenedAndStillAddTheirInstance) {
  const std::string forty = "#2=" + std::string(37, 'B');     // 40 characters
  const std::string fortyOne = "#3=" + std::string(38, 'C');  // 41 characters
  // substr(3) takes off the "#2=" or "#3=" to leave the type name. #4 differs from #3 only in its
  // number and past the end of #3's name, so it is a near match that must not be added instead.
  Parse({"#1=A(#2,#3);", "#2=" + forty.substr(3) + "();", "#3=" + fortyOne.substr(3) + "();",
         "#4=" + fortyOne.substr(3) + "X();"});
  Place("#1=A", 0, 0);
  diagram.txtEntity_MouseDown(1, 2);
  EXPECT_EQ(diagram.MenuEntryText("mnuAddRelated", 0), forty);
  EXPECT_EQ(diagram.MenuEntryText("mnuAddRelated", 1), fortyOne.substr(0, 40) + "...");
  // Read before the click, so that the expected place does not depend on what adding a box does to
  // the surface.
  const std::int32_t centre = diagram.View.DiagramWidth / 2;
  diagram.mnuRelatedItem_Click(1);
  ASSERT_EQ(diagram.BoxCount(), 2);
  EXPECT_EQ(diagram.Box(2).BoxInstance, 3);
  EXPECT_EQ(diagram.ActiveBox, 2);
  // Placed at the centre of the whole surface.
  EXPECT_EQ(diagram.Box(2).Left, centre);
}

// Adding #4 makes its box active, so box 1 has to be activated and its menu opened again. Both
// entries for #4 are then gone, because it has a box now.
TEST_F(ContextMenu, AddsRelatingAndAttributeEntries) {
  Parse();
  Place("#3=DEFINITION", 0, 0);
  diagram.txtEntity_MouseDown(1, 2);
  diagram.mnuRelatingItem_Click(0);
  EXPECT_EQ(diagram.Box(2).BoxInstance, 4);
  diagram.txtEntity_GotFocus(1);
  diagram.txtEntity_MouseDown(1, 2);
  EXPECT_TRUE(diagram.Menu.relating.empty());
  diagram.mnuAttribut_Click(0);
  EXPECT_TRUE(diagram.Box(3).BoxIsAttribute);
  // The box takes the value only; the "(1) " in front of it belongs to the entry.
  EXPECT_EQ(diagram.Box(3).Text, "'x'");
}

TEST_F(ContextMenu, EditsColourAndBold) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  Place("#2=CONTEXT", 3000, 0);
  diagram.mnuBoxFarbe_Click();  // cancelled
  EXPECT_EQ(diagram.Box(2).BoxForeColor, 0);
  platform.colorAnswers = {255};
  // Box 2 was placed last and is therefore the active one that gets the colour.
  diagram.mnuBoxFarbe_Click();
  EXPECT_EQ(platform.colorDialogs.back(), "Choose Foreground Color");
  EXPECT_EQ(diagram.Box(2).BoxForeColor, 255);
  for (const DisplayItem& i : diagram.Display().items)
    if (i.kind == DrawKind::Line) {
      // Box 1 has no colour of its own, so the link between the two boxes takes that of box 2.
      EXPECT_EQ(i.color, 255);
    }
  diagram.mnuEinzelBold_Click();
  EXPECT_TRUE(diagram.Box(2).BoxBold);
  diagram.txtEntity_MouseDown(2, 2);
  EXPECT_TRUE(diagram.Menu.boldChecked);
}

TEST_F(ContextMenu, TextEditsKeepTheirLengthRules) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  // Entity text needs at least five characters: "#1=A" has four and is refused, "#1=AB" has five
  // and is taken.
  platform.inputAnswers = {"#1=A", "#1=AB"};
  diagram.mnuEditEntity_Click();
  EXPECT_EQ(platform.prompts.back().prompt,
            "Here you can edit the text displayed for the entity #1. To reset the text to its "
            "default, delete and re-add the entity to the diagram.");
  EXPECT_EQ(platform.prompts.back().defaultText, "#1=PRODUCT");
  EXPECT_EQ(diagram.Box(1).Text, "#1=PRODUCT");
  diagram.mnuEditEntity_Click();
  EXPECT_EQ(diagram.Box(1).Text, "#1=AB");
  // The prompt names the entity by what stands before the equals sign, here nothing. No answer is
  // left, so the dialog is cancelled and "=X" stays for the attribute checks below.
  diagram.Box(1).Text = "=X";
  diagram.mnuEditEntity_Click();
  EXPECT_EQ(platform.prompts.back().prompt,
            "Here you can edit the text displayed for the entity . To reset the text to its "
            "default, delete and re-add the entity to the diagram.");

  diagram.Box(1).BoxIsAttribute = true;
  // Attribute text needs at least two characters, so "y" is refused and "yz" is taken.
  platform.inputAnswers = {"y", "yz"};
  diagram.mnuEditAttribute_Click();
  EXPECT_EQ(diagram.Box(1).Text, "=X");
  diagram.mnuEditAttribute_Click();
  EXPECT_EQ(diagram.Box(1).Text, "yz");

  host.labelText = "id";
  diagram.NeuesLabel("");
  platform.inputAnswers = {"name"};
  diagram.mnuEditLabel_Click();
  EXPECT_EQ(platform.prompts.back().prompt, "Please edit the text for this Label:");
  EXPECT_EQ(diagram.Label(1).Text, "name");
}

// The least lengths count characters, not the bytes of their UTF-8 form.
TEST_F(ContextMenu, TextEditsCountCharacters) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  // The minimum is five characters for entities and two for attributes. The last answer is split
  // into two literals because a 1 written directly after \xAC would be read as another hex digit.
  const struct {
    bool attribute;
    const char* answer;
    bool taken;
  } cases[] = {
      {false, "#1=\xC3\x84", false},                              // 4 characters in 5 bytes
      {false, "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96", true},  // 5 characters
      {false, "#1=\xC3x", true},      // a broken sequence counts per byte
      {true, "\xE2\x82\xAC", false},  // one character in 3 bytes
      {true,
       "\xE2\x82\xAC"
       "1",
       true},
  };
  for (const auto& c : cases) {
    // An answer taken in the previous round would otherwise stay in the box and blur the next
    // comparison.
    diagram.Box(1).Text = "#1=PRODUCT";
    diagram.Box(1).BoxIsAttribute = c.attribute;
    platform.inputAnswers = {c.answer};
    c.attribute ? diagram.mnuEditAttribute_Click() : diagram.mnuEditEntity_Click();
    EXPECT_EQ(diagram.Box(1).Text == c.answer, c.taken) << c.answer;
  }
}

TEST_F(ContextMenu, FreeLabelsComeFromTheDialog) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  // The empty argument asks the host for the text, and the host has none yet, so no label is made
  // and the box stays active.
  diagram.NeuesLabel("");  // cancelled
  EXPECT_EQ(diagram.LabelCount(), 0);
  EXPECT_TRUE(diagram.ActiveIsBox);
  host.labelText = "id";
  diagram.NeuesLabel("");
  ASSERT_EQ(diagram.LabelCount(), 1);
  EXPECT_FALSE(diagram.ActiveIsBox);
  EXPECT_EQ(diagram.ActiveLabel, 1);
  EXPECT_EQ(diagram.Label(1).Left, diagram.View.DiagramWidth / 2);
  EXPECT_EQ(diagram.Label(1).Top, diagram.View.DiagramHeight / 2);
  // Arrow keys move it.
  settings.SnapToGrid = false;
  // With the grid off, one press of the right arrow key (39) moves the label by one pixel, which
  // is 15 twips.
  const std::int32_t left = diagram.Label(1).Left;
  diagram.Form_KeyDown(39, 0);
  EXPECT_EQ(diagram.Label(1).Left, left + 15);
}

// Boxes and menu entries show strings decoded while the settings say so; the box, the instance
// table and the list keep the file's text.
TEST_F(ContextMenu, ShowsStringsDecodedOnlyWhereTheyAreShown) {
  Parse({"#1=PRODUCT('\\X2\\00C4\\X0\\rger','it''s');"});
  Place("#1=PRODUCT", 0, 0);
  diagram.txtEntity_MouseDown(1, 2);
  // MenuEntryText gives the entry as stored, MenuEntryCaption as displayed; only the caption is
  // decoded.
  EXPECT_EQ(diagram.MenuEntryText("mnuAddAttribute", 0), "(1) '\\X2\\00C4\\X0\\rger'");
  EXPECT_EQ(diagram.MenuEntryCaption("mnuAddAttribute", 0), "(1) 'Ärger'");
  EXPECT_EQ(diagram.MenuEntryCaption("mnuAddAttribute", 1), "(2) 'it's'");
  diagram.mnuAttribut_Click(0);
  ASSERT_EQ(diagram.BoxCount(), 2);
  EXPECT_EQ(diagram.Box(2).Text, "'\\X2\\00C4\\X0\\rger'");
  EXPECT_EQ(session.table[1].Attributes(1), "'\\X2\\00C4\\X0\\rger'");
  // Reads the display items anew at each call, so the same lambda serves before and after the
  // setting changes.
  auto boxTexts = [&] {
    Strings texts;
    for (const DisplayItem& i : Items(DrawKind::Box)) texts.push_back(i.text);
    return texts;
  };
  EXPECT_EQ(boxTexts(), (Strings{"#1=PRODUCT", "'Ärger'"}));
  const EditLinks links(diagram, 2);
  EXPECT_EQ(links.lblLinkSource, "'Ärger'");

  // Takes effect without a redraw or a new right-click: the next query for box texts and captions
  // already follows the setting.
  settings.ShowDecodedStrings = false;
  EXPECT_EQ(boxTexts(), (Strings{"#1=PRODUCT", "'\\X2\\00C4\\X0\\rger'"}));
  EXPECT_EQ(diagram.MenuEntryCaption("mnuAddAttribute", 0), "(1) '\\X2\\00C4\\X0\\rger'");
}

}  // namespace
}  // namespace quorvel
