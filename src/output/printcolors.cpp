/*
 * Swaps the print colours into the live diagram and settings and later puts the saved ones back.
 * Apply must run before Restore, and a second Apply in between would overwrite the saved colours
 * with the print colours.
 */
#include "output/printcolors.h"

#include <algorithm>

namespace quorvel {

void PrintColors::Apply(Diagram& d, UserSettings& s) {
  // Remembered so that Restore undoes what was actually changed, even if the setting is switched
  // in the meantime.
  disregarded_ = s.DisregardColors;
  if (disregarded_) {
    fore_ = s.ColorFore;
    back_ = s.ColorBack;
    boxes_.clear();
    labels_.clear();
    for (std::int32_t i = 1; i <= d.BoxCount(); ++i) boxes_.push_back(d.Box(i).BoxForeColor);
    for (std::int32_t i = 1; i <= d.LabelCount(); ++i) labels_.push_back(d.Label(i).LabelForeColor);
    s.ColorFore = kDefaultColorFore;
    s.ColorBack = kDefaultColorBack;
    for (std::int32_t i = 1; i <= d.BoxCount(); ++i) d.Box(i).BoxForeColor = 0;
    for (std::int32_t i = 1; i <= d.LabelCount(); ++i) d.Label(i).LabelForeColor = 0;
  }
  // The active item shows no highlight: its background is the (possibly new) background.
  active_ = s.ColorActive;
  // Must follow the change of ColorBack above, or the active item would keep the old background.
  s.ColorActive = s.ColorBack;
}

void PrintColors::Restore(Diagram& d, UserSettings& s) const {
  s.ColorActive = active_;
  if (!disregarded_) return;
  s.ColorFore = fore_;
  s.ColorBack = back_;
  // The smaller count guards against boxes added or removed since Apply; boxes_[0] belongs to
  // Box(1).
  const auto boxes = std::min<std::size_t>(boxes_.size(), static_cast<std::size_t>(d.BoxCount()));
  for (std::size_t i = 0; i < boxes; ++i)
    d.Box(static_cast<std::int32_t>(i + 1)).BoxForeColor = boxes_[i];
  const auto labels =
      std::min<std::size_t>(labels_.size(), static_cast<std::size_t>(d.LabelCount()));
  for (std::size_t i = 0; i < labels; ++i)
    d.Label(static_cast<std::int32_t>(i + 1)).LabelForeColor = labels_[i];
}

}  // namespace quorvel
