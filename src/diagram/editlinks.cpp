/*
 * Edits the shape and style of one box's links through working copies. The constructor lists the
 * links at either end of the box and selects the first; choosing an entry reloads the copies, and
 * applying writes them to the diagram.
 */
#include "diagram/editlinks.h"

namespace quorvel {

namespace {

// Box texts as shown, without the blanks placing put after each "_".
std::string Unwrapped(std::string text) {
  // Moving on past the "_" removes one blank only: "A_  B" becomes "A_ B".
  for (std::size_t pos = 0; (pos = text.find("_ ", pos)) != std::string::npos; ++pos)
    text.erase(pos + 1, 1);
  return text;
}

}  // namespace

EditLinks::EditLinks(Diagram& diagram, std::int32_t sourceBox)
    : LinkSourceBox(sourceBox), diagram_(diagram) {
  if (sourceBox < 1 || sourceBox > diagram.BoxCount()) return;
  lblLinkSource = Unwrapped(diagram.ShownBoxText(sourceBox));
  for (std::int32_t i = 1; i <= diagram.LinkCount(); ++i) {
    const LinkRecord& link = diagram.Link(i);
    if (link.FromBox == sourceBox) {
      targets.push_back(Unwrapped(diagram.ShownBoxText(link.ToBox)));
      links.push_back(i);
    }
    // Not an else: a link from the box to itself gets two entries with the same link index.
    if (link.ToBox == sourceBox) {
      targets.push_back(Unwrapped(diagram.ShownBoxText(link.FromBox)));
      links.push_back(i);
    }
  }
  if (!targets.empty()) cmbTarget_Click(0);
}

void EditLinks::cmbTarget_Click(int entry) {
  if (entry < 0 || entry >= static_cast<int>(links.size())) return;
  selected = entry;
  const LinkRecord& link = diagram_.Link(links[static_cast<std::size_t>(entry)]);
  workingShape = link.Shape;
  workingStyle = link.Style;
}

void EditLinks::cmdApply_Click() {
  if (selected < 0 || selected >= static_cast<int>(links.size())) return;
  LinkRecord& link = diagram_.Link(links[static_cast<std::size_t>(selected)]);
  // Unchanged values leave the diagram's changed mark alone.
  if (link.Shape == workingShape && link.Style == workingStyle) return;
  link.Shape = workingShape;
  link.Style = workingStyle;
  diagram_.SetChanged(true);
}

}  // namespace quorvel
