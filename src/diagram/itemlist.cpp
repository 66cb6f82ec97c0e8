// The item list in its modes: all instances not yet on the diagram, the instances the active
// box's instance refers to or is referred by, and its attribute values.
#include <algorithm>

#include "diagram/diagram.h"

namespace quorvel {

void Diagram::ListeUmschalten() {
  if (ListMode != "Suchen" && ListMode != "Attribute" && ActiveBox == 0) return;
  WindowState& w = session_.window;
  ListState& list = ItemList();
  list = ListState{};
  EnsureInstanceIndexes();
  const InstanceTable& table = session_.table;
  const bool haveActive = ActiveBox >= 1 && ActiveBox <= BoxCount();
  const std::int32_t owner = haveActive ? Box(ActiveBox).BoxInstance : 0;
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
      if (const auto it = attributeBoxes_.find(owner); it != attributeBoxes_.end())
        for (const std::int16_t b : it->second) placed.push_back(Box(b).BoxAttribute);
      const clsEntity& e = table[owner];
      for (std::int32_t k = 1; k <= e.CountAttributes(); ++k)
        if (std::find(placed.begin(), placed.end(), k) == placed.end())
          list.items.push_back("(" + std::to_string(k) + ") " + e.Attributes(k));
    }
  } else {
    ListMode = "Alles";
    w.SetText("lblItemList", "Entities in STEP File:");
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
