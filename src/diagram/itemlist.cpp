// The item list in its modes: all instances not yet on the diagram, the instances the active
// box's instance refers to or is referred by, and its attribute values.
#include <algorithm>

#include "diagram/diagram.h"

namespace quorvel {

// Moves ListMode one step on, from Alles to Related, Relating, Attribute and back to Alles, and
// then fills the list for the new mode. A caller that wants a certain mode therefore sets the one
// before it first.
void Diagram::ListeUmschalten() {
  // Suchen and Attribute both lead to the full list, which needs no box; the other modes lead to
  // lists about the active box.
  if (ListMode != "Suchen" && ListMode != "Attribute" && ActiveBox == 0) return;
  WindowState& w = session_.window;
  ListState& list = ItemList();
  list = ListState{};
  EnsureInstanceIndexes();
  const InstanceTable& table = session_.table;
  const bool haveActive = ActiveBox >= 1 && ActiveBox <= BoxCount();
  const std::int32_t owner = haveActive ? Box(ActiveBox).BoxInstance : 0;
  // Instances count from 1. Without a valid owner the three modes about a box leave the list empty
  // and the caption without a number.
  const bool ownerValid = owner >= 1 && owner <= table.Size();
  const std::string nr = ownerValid ? table[owner].EntityNr() : std::string();

  auto offer = [&](std::int32_t r) {
    if (r >= 1 && r <= table.Size() && !ShownOnDiagram(r)) list.items.push_back(InstanceEntry(r));
  };
  if (ListMode == "Alles") {
    ListMode = "Related";
    w.SetText("lblItemList", "Entities related by " + nr + ":");
    if (ownerValid)
      for (const std::int32_t r : table[owner].RelatedIndexList()) offer(r);
  } else if (ListMode == "Related") {
    ListMode = "Relating";
    w.SetText("lblItemList", "Entities relating to " + nr + ":");
    if (ownerValid)
      for (const std::int32_t r : table[owner].RelatingIndexList()) offer(r);
  } else if (ListMode == "Relating") {
    ListMode = "Attribute";
    w.SetText("lblItemList", "Attribute values of " + nr + ":");
    if (ownerValid) {
      std::vector<std::int32_t> placed;
      // Attributes of this instance that already have a box on the diagram are left out below.
      if (const auto it = attributeBoxes_.find(owner); it != attributeBoxes_.end())
        for (const std::int32_t b : it->second) placed.push_back(Box(b).BoxAttribute);
      const clsEntity& e = table[owner];
      // The number in front is the attribute's own, not its row: with attribute 2 of 3 placed, the
      // rows begin with "(1) " and "(3) ".
      for (std::int32_t k = 1; k <= e.CountAttributes(); ++k)
        if (std::find(placed.begin(), placed.end(), k) == placed.end())
          list.items.push_back("(" + std::to_string(k) + ") " + e.Attributes(k));
    }
  } else {
    ListMode = "Alles";
    w.SetText("lblItemList", "Entities in STEP File:");
    // A negative count would turn into a huge size in the cast.
    list.items.reserve(static_cast<std::size_t>(std::max(table.InstanceCount, 0)));
    for (std::int32_t i = 1; i <= table.InstanceCount; ++i) offer(i);
  }

  if (!list.items.empty()) {
    list.selected = 0;
    w.Enable("cmbEntityWahl", true);
    w.panels["Status"] = "Choose item to add to Diagram.";
  } else {
    w.Enable("cmbEntityWahl", false);
    w.panels["Status"] = "-- No Entities available for this selection --";
  }
}

}  // namespace quorvel

namespace quorvel {

void Diagram::EntitySuchen() {
  std::string text = platform_.InputBox("Enter a search string:", kTrellith, "");
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Returns before the list is reset, so an empty text leaves the current list and mode as they
  // were.
  if (text.empty()) return;
  ListState& list = ItemList();
  list = ListState{};
  const InstanceTable& table = session_.table;
  for (std::int32_t i = 1; i <= table.InstanceCount; ++i)
    if (table[i].EntityName().find(text) != std::string::npos && !ShownOnDiagram(i))
      list.items.push_back(InstanceEntry(i));
  // Set before the switch below, which turns Suchen into the full list when nothing matched.
  ListMode = "Suchen";
  if (list.items.empty()) {
    platform_.MsgBox("No matches found", kTrellith, MsgIcon::Information);
    ListeUmschalten();
    return;
  }
  list.selected = 0;
  session_.window.Enable("cmbEntityWahl", true);
  session_.window.SetText("lblItemList", std::to_string(list.items.size()) + " matches found:");
}

// The mode before the current one, so that the list switch shows the same selection again
// (for a new active item); a search result gives way to the full list.
void Diagram::StepListModeBack() {
  // Undoes one step of ListeUmschalten: Related becomes Alles here and Related again there. Suchen
  // matches no branch and stays.
  if (ListMode == "Alles")
    ListMode = "Attribute";
  else if (ListMode == "Related")
    ListMode = "Alles";
  else if (ListMode == "Relating")
    ListMode = "Related";
  else if (ListMode == "Attribute")
    ListMode = "Relating";
}

void Diagram::txtEntity_GotFocus(std::int32_t index) {
  if (index < 1 || index > BoxCount()) return;
  if (ActiveIsBox) {
    // The new box must be set before ListeUmschalten runs, because the list is built from
    // ActiveBox.
    ActiveBox = index;
    if (ListMode == "Suchen")
      ListMode = "Attribute";
    else
      StepListModeBack();
  } else {
    ActiveLabel = 0;
    ActiveIsBox = true;
    ActiveBox = index;
    // Coming from a label, the list starts again at Alles, the step after Attribute.
    ListMode = "Attribute";
  }
  ListeUmschalten();
  BringToFront(false, index);
  ShowPosition(Box(index));
}

void Diagram::txtLabel_GotFocus(std::int32_t index) {
  if (index < 1 || index > LabelCount()) return;
  // Only the change from a box to a label rebuilds the list; going from label to label keeps it.
  // With ActiveBox at 0, the mode Attribute is what lets ListeUmschalten pass its first check and
  // show the full list.
  if (ActiveIsBox) {
    ActiveBox = 0;
    ActiveIsBox = false;
    ListMode = "Attribute";
    ListeUmschalten();
  }
  ActiveLabel = index;
  BringToFront(true, index);
  ShowPosition(Label(index));
}

bool Diagram::FocusNextItem(bool backwards) {
  // Positions 1..BoxCount are the boxes, then come the labels. Past either end the focus
  // leaves the diagram.
  const int total = BoxCount() + LabelCount();
  // With 3 boxes and 2 labels, label 1 is position 4. Position 0 means nothing is active; the
  // focus then enters at 1, or at 5 when going backwards.
  const int current = ActiveIsBox ? ActiveBox : (ActiveLabel > 0 ? BoxCount() + ActiveLabel : 0);
  const int next = current == 0 ? (backwards ? total : 1) : current + (backwards ? -1 : 1);
  // Nothing has been changed yet at this point, so on false the active item and the list are as
  // before.
  if (total == 0 || next < 1 || next > total) return false;
  if (next <= BoxCount())
    txtEntity_GotFocus(next);
  else
    txtLabel_GotFocus(next - BoxCount());
  return true;
}

}  // namespace quorvel
