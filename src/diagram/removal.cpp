// Removing the active item: a label, or a box with its links (an instance box together with
// every other box of its instance). The tables stay dense; every index into them follows.
#include <algorithm>

#include "diagram/diagram.h"

namespace quorvel {

void Diagram::HauWegDieScheisse() {
  const Step step(*this, "Delete");
  if (ActiveIsBox && ActiveBox >= 1 && ActiveBox <= BoxCount() && !Box(ActiveBox).BoxIsAttribute) {
    const std::int32_t instance = Box(ActiveBox).BoxInstance;
    std::int32_t current = ActiveBox;
    // Counting down means a removal renumbers only boxes already visited, and perhaps the active
    // one. With boxes 2, 5 and 7 of one instance and 5 active, 7 goes first, then 2, which turns 5
    // into 4; the call after the loop removes 4.
    for (std::int32_t k = BoxCount(); k >= 1; --k) {
      if (k == current || k > BoxCount() || Box(k).BoxInstance != instance) continue;
      ActiveBox = k;
      RemoveActiveItem();
      if (k < current) --current;
    }
    ActiveBox = current;
  }
  RemoveActiveItem();
}

void Diagram::RemoveActiveItem() {
  if (BoxCount() + LabelCount() == 1) {
    ClearDiagram();
    return;
  }
  if ((ActiveIsBox && ActiveBox == 0) || (!ActiveIsBox && ActiveLabel == 0)) return;
  InstanceTable& table = session_.table;

  if (ActiveIsBox) {
    const std::int32_t b = ActiveBox;
    if (b > BoxCount()) return;
    changed_ = true;
    EraseBox(b);
    // Must run before the renumbering below, as it finds the links by the old number b.
    LinkLöschen(b);
    const DiagramBox removed = Box(b);
    const bool lastBox = b == BoxCount();
    // Later instance boxes move down one place, and so does their instances' box index.
    for (std::int32_t k = b + 1; k <= BoxCount(); ++k) {
      // Read under the old numbers, so before the erase. Only the box the table points to counts:
      // with box 3 removed, an index of 4 becomes 3.
      const DiagramBox& box = Box(k);
      if (!box.BoxIsAttribute && box.BoxInstance >= 1 && box.BoxInstance <= table.Size() &&
          table[box.BoxInstance].TextBoxIndex() == k)
        table[box.BoxInstance].TextBoxIndex(k - 1);
    }
    // Index 0 means no box; KästchenVerbinden draws no link to it.
    if (!removed.BoxIsAttribute && removed.BoxInstance >= 1 && removed.BoxInstance <= table.Size())
      table[removed.BoxInstance].TextBoxIndex(0);
    boxes_.erase(boxes_.begin() + b);
    for (std::int32_t i = 1; i <= LinkCount(); ++i) {
      LinkRecord& link = Link(i);
      // No link to b itself is left, so "greater" is enough: with box 3 gone, link 2-5 becomes
      // 2-4.
      if (link.FromBox > b) --link.FromBox;
      if (link.ToBox > b) --link.ToBox;
    }
    // The lookup is keyed by pairs of box numbers, so the rebuild inside LinkLöschen no longer
    // matches.
    RebuildLinkIndex();
    BoxesChanged();
    // Entry b must go before later ones are lowered; otherwise box b + 1 would become b and be
    // dropped too.
    zOrder_.erase(std::remove_if(zOrder_.begin(), zOrder_.end(),
                                 [&](const ItemRef& r) { return !r.isLabel && r.index == b; }),
                  zOrder_.end());
    for (ItemRef& r : zOrder_)
      if (!r.isLabel && r.index > b) --r.index;
    // Elsewhere ActiveBox keeps its number and so names the box that moved into the gap.
    if (lastBox) {
      if (BoxCount() > 0) {
        --ActiveBox;
      } else {
        ActiveBox = 0;
        ActiveIsBox = false;
        ActiveLabel = 1;
        ListMode = "Alles";
      }
    }
  } else {
    const std::int32_t l = ActiveLabel;
    if (l > LabelCount()) return;
    changed_ = true;
    for (std::int32_t i = 1; i <= LinkCount(); ++i) {
      LinkRecord& link = Link(i);
      // The link itself stays and merely loses its label. With label 2 removed, 2 becomes 0 and 3
      // becomes 2.
      if (link.LabelIndex == l)
        link.LabelIndex = 0;
      else if (link.LabelIndex > l)
        --link.LabelIndex;
    }
    const bool lastLabel = l == LabelCount();
    labels_.erase(labels_.begin() + l);
    zOrder_.erase(std::remove_if(zOrder_.begin(), zOrder_.end(),
                                 [&](const ItemRef& r) { return r.isLabel && r.index == l; }),
                  zOrder_.end());
    for (ItemRef& r : zOrder_)
      if (r.isLabel && r.index > l) --r.index;
    if (lastLabel) {
      if (LabelCount() > 0) {
        --ActiveLabel;
      } else {
        // Box 1 exists here: a lone label would have been handled by ClearDiagram at the top.
        ActiveIsBox = true;
        ActiveLabel = 0;
        ActiveBox = 1;
      }
    }
  }

  if (const ItemRect* item = ActiveItem()) ShowPosition(*item);
  StepListModeBack();
  ListeUmschalten();
  MachMaFrisch();
}

}  // namespace quorvel
