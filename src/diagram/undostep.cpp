// The diagram's side of undo and redo: taking the diagram as it is into a DiagramState, putting
// a state back, and the step boundaries the commands mark.
#include <algorithm>

#include "diagram/diagram.h"

namespace quorvel {

// Marking the diagram unchanged makes the current version the saved one. ApplyState compares
// against it later, so undoing back to the saved step clears the flag again.
void Diagram::SetChanged(bool changed) {
  changed_ = changed;
  if (!changed) savedVersion_ = version_;
}

DiagramState Diagram::CaptureState() const {
  DiagramState s;
  s.boxes = boxes_;
  s.labels = labels_;
  s.links = links_;
  // How a link was last drawn belongs to the surface, not to the step.
  for (LinkRecord& l : s.links) {
    l.Pointer = PointerShape{};
    l.StrokeId = 0;
  }
  for (DiagramBox& b : s.boxes) b.FrameStrokeId = 0;
  s.zOrder.reserve(zOrder_.size());
  for (const ItemRef& r : zOrder_) s.zOrder.emplace_back(r.isLabel, r.index);
  // Only instances with a box can have a box index: the list stays as short as the boxes.
  const InstanceTable& table = session_.table;
  for (std::int32_t b = 1; b <= BoxCount(); ++b) {
    const std::int32_t i = Box(b).BoxInstance;
    if (Box(b).BoxIsAttribute || i < 1 || i > table.Size()) continue;
    if (const std::int32_t index = table[i].TextBoxIndex(); index > 0)
      s.boxIndexes.emplace_back(i, index);
  }
  // Several boxes of one instance add the same pair: if boxes 1 and 3 both show instance 7, whose
  // index is 3, the list gets (7, 3) twice. Sorting brings equal pairs together, which std::unique
  // needs to drop the second.
  std::sort(s.boxIndexes.begin(), s.boxIndexes.end());
  s.boxIndexes.erase(std::unique(s.boxIndexes.begin(), s.boxIndexes.end()), s.boxIndexes.end());
  s.ActiveBox = ActiveBox;
  s.ActiveLabel = ActiveLabel;
  s.ActiveIsBox = ActiveIsBox;
  s.Graphics = Graphics;
  s.Settings = settings_;
  s.version = version_;
  return s;
}

void Diagram::ApplyState(DiagramState s) {
  ClearSurface();
  InstanceTable& table = session_.table;
  // This must run while boxes_ still holds the old boxes. An instance that has a box now but none
  // in s would otherwise keep an index into the replaced list.
  for (std::int32_t b = 1; b <= BoxCount(); ++b) {
    const std::int32_t i = Box(b).BoxInstance;
    if (!Box(b).BoxIsAttribute && i >= 1 && i <= table.Size()) table[i].TextBoxIndex(0);
  }
  for (const auto& [i, index] : s.boxIndexes)
    if (i >= 1 && i <= table.Size()) table[i].TextBoxIndex(index);
  boxes_ = std::move(s.boxes);
  labels_ = std::move(s.labels);
  links_ = std::move(s.links);
  zOrder_.clear();
  for (const auto& [isLabel, index] : s.zOrder) zOrder_.push_back({isLabel, index});
  RebuildLinkIndex();
  BoxesChanged();
  ActiveBox = s.ActiveBox;
  ActiveLabel = s.ActiveLabel;
  ActiveIsBox = s.ActiveIsBox;
  Graphics = s.Graphics;
  // Only these seven settings come back with a step. Assigning the whole of s.Settings would also
  // put back everything else the settings hold.
  settings_.SnapToGrid = s.Settings.SnapToGrid;
  settings_.StraightConnections = s.Settings.StraightConnections;
  settings_.ColorActive = s.Settings.ColorActive;
  settings_.ColorBack = s.Settings.ColorBack;
  settings_.ColorFore = s.Settings.ColorFore;
  settings_.FontEntity = s.Settings.FontEntity;
  settings_.FontLabel = s.Settings.FontLabel;
  version_ = s.version;
  // With version 5 saved, a step makes version 6; undoing it brings back 5 and the diagram counts
  // as unchanged.
  changed_ = version_ != savedVersion_;

  session_.window.EnableButton("RemoveEntity", ActiveItem() != nullptr);
  session_.window.EnableButton("Liste", ActiveBox > 0 && ActiveBox <= BoxCount());
  // The item list offers what is not on the diagram: show its current mode again.
  if (ActiveBox > 0 && ActiveBox <= BoxCount())
    StepListModeBack();
  else
    ListMode = "Attribute";
  ListeUmschalten();
  MachMaFrisch();
}

void Diagram::ForgetHistory() {
  history_.Clear();
  stepDepth_ = 0;
  dragStep_ = false;
  keyStep_ = false;
  // Numbers come from lastVersion_, which only grows. A step made after an undo gets a new number
  // and cannot be taken for the undone state, even if that one was saved.
  version_ = ++lastVersion_;
}

void Diagram::CloseOpenSteps() {
  if (keyStep_) {
    keyStep_ = false;
    EndStep();
  }
  if (dragStep_) {
    dragStep_ = false;
    EndStep();
  }
}

// Steps nest: only the outermost call takes the name and the state, so a command built from others
// is undone as one.
void Diagram::BeginStep(const std::string& name) {
  if (stepDepth_++ > 0) return;
  stepName_ = name;
  stepBefore_ = CaptureState();
}

// Without an open step this does nothing, as after ForgetHistory has zeroed the depth. A step that
// changed nothing is not recorded and keeps the version.
void Diagram::EndStep() {
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  DiagramState before = std::move(stepBefore_);
  stepBefore_ = DiagramState{};
  if (before.SameDiagram(CaptureState())) return;
  history_.Record(stepName_, std::move(before));
  version_ = ++lastVersion_;
}

std::string Diagram::UndoCaption() const {
  return history_.CanUndo() ? "Undo " + history_.UndoName() : "Undo";
}

std::string Diagram::RedoCaption() const {
  return history_.CanRedo() ? "Redo " + history_.RedoName() : "Redo";
}

void Diagram::Undo() {
  // A drag or key step still open is ended first, so that it is recorded and becomes what is
  // undone. If a command's own step is open even then, nothing happens.
  CloseOpenSteps();
  if (!history_.CanUndo() || stepDepth_ > 0) return;
  ApplyState(history_.Undo(CaptureState()));
}

void Diagram::Redo() {
  CloseOpenSteps();
  if (!history_.CanRedo() || stepDepth_ > 0) return;
  ApplyState(history_.Redo(CaptureState()));
}

}  // namespace quorvel
