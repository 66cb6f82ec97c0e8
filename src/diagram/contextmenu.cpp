// The context menu of boxes and labels: prepared on a right-button press, offered only for the
// active item; adding related, relating and attribute items, colour, bold and text edits.
#include <algorithm>
#include <cmath>

#include "diagram/diagram.h"
#include "part21/stringdecode.h"
#include "platform/textlength.h"

namespace quorvel {

namespace {

// Counted in bytes of the entry, not in shown characters. AddFromMenu finds a shortened entry
// again by its first 40 bytes, so whatever is cut has to lie at the end.
constexpr std::size_t kMaxEntryText = 40;

}  // namespace

// Prepares Menu for a right press on box index. The Add lists are filled from ActiveBox, while the
// link entry and the bold mark come from the pressed box; ContextMenuFor keeps the two from being
// mixed by offering the menu only where both are the same box.
void Diagram::txtEntity_MouseDown(std::int32_t index, int button) {
  if (button != 2 || index < 1 || index > BoxCount()) return;
  ContextMenuState& m = Menu;
  bool hasLinks = false;
  for (std::int32_t i = 1; i <= LinkCount() && !hasLinks; ++i)
    hasLinks = Link(i).FromBox == index || Link(i).ToBox == index;
  // One link at either end of the box is enough, and the loop above stops at the first one found.
  m.Show("mnuEditLinks", !settings_.StraightConnections && hasLinks);
  // Hidden first and shown again only for an active instance box, so with an attribute box or no
  // box active they stay hidden whatever an earlier press left.
  for (const char* e : {"mnuKStrich0", "mnuAddRelated", "mnuAddRelating", "mnuAddAttribute",
                        "mnuAddAllRelated", "mnuAddAllRelating", "mnuAddNeighbourhood"})
    m.Show(e, false);

  // The lists belong to the active box, which is the clicked one whenever the menu shows.
  const bool haveActive = ActiveBox >= 1 && ActiveBox <= BoxCount();
  const bool attributeBox = haveActive && Box(ActiveBox).BoxIsAttribute;
  if (haveActive && !attributeBox) {
    m.related.clear();
    m.relating.clear();
    m.attributes.clear();
    // attributeBoxes_ is read directly below. Without this call it could be stale for an instance
    // whose two reference lists are empty, as ShownOnDiagram would then never run.
    EnsureInstanceIndexes();
    const std::int32_t owner = Box(ActiveBox).BoxInstance;
    if (owner >= 1 && owner <= session_.table.Size()) {
      const clsEntity& e = session_.table[owner];
      // ShownOnDiagram goes by instance name, so a record is left out as well when a box shows
      // another record of the same name.
      for (const std::int32_t r : e.RelatedIndexList())
        if (r >= 1 && r <= session_.table.Size() && !ShownOnDiagram(r)) m.related.push_back(r);
      for (const std::int32_t r : e.RelatingIndexList())
        if (r >= 1 && r <= session_.table.Size() && !ShownOnDiagram(r)) m.relating.push_back(r);
      // Attribute numbers count from 1, and those that already have a box are left out: with four
      // attributes and boxes for 2 and 3, the menu offers 1 and 4.
      std::vector<std::int32_t> placed;
      if (const auto it = attributeBoxes_.find(owner); it != attributeBoxes_.end())
        for (const std::int32_t b : it->second) placed.push_back(Box(b).BoxAttribute);
      for (std::int32_t j = 1; j <= e.CountAttributes(); ++j)
        if (std::find(placed.begin(), placed.end(), j) == placed.end()) m.attributes.push_back(j);
    }
    m.Show("mnuAddRelated", !m.related.empty());
    m.Show("mnuAddRelating", !m.relating.empty());
    m.Show("mnuAddAttribute", !m.attributes.empty());
    m.Show("mnuAddAllRelated", !m.related.empty());
    m.Show("mnuAddAllRelating", !m.relating.empty());
    m.Show("mnuAddNeighbourhood", true);
    m.Show("mnuKStrich0", true);
  }
  m.boldChecked = Box(index).BoxBold;
  m.Show("mnuEditLabel", false);
  m.Show("mnuEditEntity", haveActive && !attributeBox);
  m.Show("mnuEditAttribute", attributeBox);
}

// Leaves the Add lists as they were and only hides their entries, since a label has no instance to
// add from.
void Diagram::txtLabel_MouseDown(std::int32_t index, int button) {
  if (button != 2 || index < 1 || index > LabelCount()) return;
  for (const char* e : {"mnuEditLinks", "mnuKStrich0", "mnuAddRelated", "mnuAddRelating",
                        "mnuAddAttribute", "mnuAddAllRelated", "mnuAddAllRelating",
                        "mnuAddNeighbourhood", "mnuEditEntity", "mnuEditAttribute"})
    Menu.Show(e, false);
  Menu.Show("mnuEditLabel", true);
  Menu.boldChecked = Label(index).LabelBold;
}

// The inactive kind of item never matches, even when its index is equal: with box 3 active, label
// 3 gets no menu.
bool Diagram::ContextMenuFor(bool isLabel, std::int32_t index) const {
  return ActiveIsBox ? !isLabel && index == ActiveBox : isLabel && index == ActiveLabel;
}

// Gives the text that AddFromMenu searches for in the item list, so its form has to match the
// list's entries. Any sub-menu other than the attribute and related ones reads the relating list,
// and an entry past the end of its list gives an empty text.
std::string Diagram::MenuEntryText(const std::string& subMenu, std::size_t entry) const {
  if (subMenu == "mnuAddAttribute") {
    if (entry >= Menu.attributes.size() || ActiveBox < 1 || ActiveBox > BoxCount()) return {};
    const std::int32_t j = Menu.attributes[entry];
    std::string text = "(";
    return text.append(std::to_string(j))
        .append(") ")
        .append(session_.table[Box(ActiveBox).BoxInstance].Attributes(j));
  }
  const std::vector<std::int32_t>& list = subMenu == "mnuAddRelated" ? Menu.related : Menu.relating;
  if (entry >= list.size()) return {};
  std::string text = InstanceEntry(list[entry]);
  // A text of 50 bytes becomes its first 40 and three dots, 43 in all; one of exactly 40 stays
  // whole.
  if (text.size() > kMaxEntryText) text = text.substr(0, kMaxEntryText) + "...";
  return text;
}

// For display only. Decoding may change the text, so the result must not be used to look up a list
// entry.
std::string Diagram::MenuEntryCaption(const std::string& subMenu, std::size_t entry) const {
  std::string text = MenuEntryText(subMenu, entry);
  return settings_.ShowDecodedStrings ? DecodedStrings(text) : text;
}

std::string Diagram::ShownBoxText(std::int32_t box) const {
  const std::string& text = Box(box).Text;
  return settings_.ShowDecodedStrings ? DecodedStrings(text) : text;
}

// Selects the entry in the item list of the wanted mode and places it at the centre of the
// whole surface.
void Diagram::AddFromMenu(const std::string& modeBefore, std::string caption, bool shortened) {
  // modeBefore is the mode that precedes the wanted one, because ListeUmschalten moves on from the
  // mode it finds and fills the list for the next.
  ListMode = modeBefore;
  ListeUmschalten();
  // The dots were added by MenuEntryText and occur in no list entry. Attribute texts are never
  // shortened, so their callers pass false and an ending of their own is kept.
  if (shortened && caption.size() >= 3 && caption.compare(caption.size() - 3, 3, "...") == 0)
    caption.erase(caption.size() - 3);
  ListState& list = ItemList();
  // Compared by prefix because a shortened caption holds only the start of its entry. Without a
  // match the selection stays as ListeUmschalten left it.
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].compare(0, caption.size(), caption) == 0) list.selected = static_cast<int>(i);
  // The place point is where the new box's top-left corner is wanted; passing true below moves the
  // box to the nearest free place when the centre is taken.
  PlacePointX = static_cast<std::int32_t>(View.DiagramWidth) / 2;
  PlacePointY = static_cast<std::int32_t>(View.DiagramHeight) / 2;
  AddItemToDiagram(true);
}

// The step is opened before the list is switched, so everything AddFromMenu does is undone
// together.
void Diagram::mnuRelatedItem_Click(std::size_t entry) {
  const Step step(*this, "Add Related");
  AddFromMenu("Alles", MenuEntryText("mnuAddRelated", entry), true);
}
void Diagram::mnuRelatingItem_Click(std::size_t entry) {
  const Step step(*this, "Add Relating");
  AddFromMenu("Related", MenuEntryText("mnuAddRelating", entry), true);
}
void Diagram::mnuAttribut_Click(std::size_t entry) {
  const Step step(*this, "Add Attribute");
  AddFromMenu("Relating", MenuEntryText("mnuAddAttribute", entry), false);
}

// The dialog comes before the step, so cancelling it leaves neither a step nor a redraw.
void Diagram::mnuBoxFarbe_Click() {
  const auto color = platform_.ShowColor("Choose Foreground Color", settings_.ColorFore);
  if (!color) return;
  const Step step(*this, "Colour");
  std::int32_t* itemColor = nullptr;
  if (!ActiveIsBox) {
    if (ActiveLabel >= 1 && ActiveLabel <= LabelCount())
      itemColor = &Label(ActiveLabel).LabelForeColor;
  } else if (ActiveBox >= 1 && ActiveBox <= BoxCount()) {
    itemColor = &Box(ActiveBox).BoxForeColor;
  }
  // Choosing the colour the item already has does not mark the diagram as changed.
  if (itemColor && *itemColor != *color) {
    *itemColor = *color;
    changed_ = true;
  }
  MachMaFrisch();
}

void Diagram::mnuEinzelBold_Click() {
  bool* bold = nullptr;
  if (!ActiveIsBox) {
    if (ActiveLabel >= 1 && ActiveLabel <= LabelCount()) bold = &Label(ActiveLabel).LabelBold;
  } else if (ActiveBox >= 1 && ActiveBox <= BoxCount()) {
    bold = &Box(ActiveBox).BoxBold;
  }
  // Without a valid active item no step is begun.
  if (!bold) return;
  const Step step(*this, "Bold");
  *bold = !*bold;
  changed_ = true;
}

// The part of the text before the first equals sign serves as the entity's number in the prompt; a
// text without one, possible after an earlier edit, leaves that place empty.
void Diagram::mnuEditEntity_Click() {
  if (!ActiveIsBox || ActiveBox < 1 || ActiveBox > BoxCount()) return;
  std::string& text = Box(ActiveBox).Text;
  const std::size_t eq = text.find('=');
  const std::string nr = eq == std::string::npos ? std::string() : text.substr(0, eq);
  const std::string answer = platform_.InputBox(
      "Here you can edit the text displayed for the entity " + nr +
          ". To reset the text to its default, delete and re-add the entity to the diagram.",
      kTrellith, text);
  // An answer of fewer than five characters, an empty one included, leaves the text as it was.
  if (answer != text && CountCharacters(answer, 5) >= 5) {
    const Step step(*this, "Edit Text");
    text = answer;
    changed_ = true;
  }
}

// Works as mnuEditEntity_Click does, but accepts two characters, since attribute values may be
// short.
void Diagram::mnuEditAttribute_Click() {
  if (!ActiveIsBox || ActiveBox < 1 || ActiveBox > BoxCount()) return;
  std::string& text = Box(ActiveBox).Text;
  const std::string answer = platform_.InputBox(
      "Here you can edit the value displayed for the attribute. To reset the text to its "
      "default, delete and re-add the attribute to the diagram.",
      kTrellith, text);
  if (answer != text && CountCharacters(answer, 2) >= 2) {
    const Step step(*this, "Edit Text");
    text = answer;
    changed_ = true;
  }
}

void Diagram::mnuEditLabel_Click() {
  if (ActiveIsBox || ActiveLabel < 1 || ActiveLabel > LabelCount()) return;
  std::string& text = Label(ActiveLabel).Text;
  const std::string answer =
      platform_.InputBox("Please edit the text for this Label:", kTrellith, text);
  // A label may be a single character long, but an empty answer never blanks it.
  if (!answer.empty() && answer != text) {
    const Step step(*this, "Edit Text");
    text = answer;
    changed_ = true;
  }
}

void Diagram::mnuEditLinks_Click() {
  if (!ActiveIsBox || ActiveBox < 1 || ActiveBox > BoxCount()) return;
  // Copied because the dialog runs in between and the active box may be another one afterwards.
  const std::int32_t box = ActiveBox;
  const Step step(*this, "Edit Links");
  // The links are drawn in the background colour before the dialog can change them, while their
  // old course is still known, and in the box's own colour afterwards.
  KästchenVerbinden(box, settings_.ColorBack);
  Host->EditLinks(box);
  // The box table may have become shorter during the dialog, so the index is checked again before
  // Box reads it.
  if (box <= BoxCount()) KästchenVerbinden(box, Box(box).BoxForeColor);
}

}  // namespace quorvel
