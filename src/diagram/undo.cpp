/*
 * Compares diagram states and keeps the undo and redo stacks, whose newest steps are at the back.
 * Record starts a new branch and empties redo; Undo and Redo move a step across through Take,
 * exchanging its state for the current one. bytes_ is the running total of both stacks, so each
 * push or pop must adjust it by the same Bytes() figure.
 */
#include "diagram/undo.h"

namespace quorvel {

namespace {

bool SameBox(const DiagramBox& a, const DiagramBox& b) {
  return a.SamePlace(b) && a.Text == b.Text && a.BoxInstance == b.BoxInstance &&
         a.BoxIsAttribute == b.BoxIsAttribute && a.BoxAttribute == b.BoxAttribute &&
         a.BoxForeColor == b.BoxForeColor && a.BoxBold == b.BoxBold;
}

bool SameLabel(const DiagramLabel& a, const DiagramLabel& b) {
  return a.SamePlace(b) && a.Text == b.Text && a.LabelForeColor == b.LabelForeColor &&
         a.LabelBold == b.LabelBold;
}

bool SameLink(const LinkRecord& a, const LinkRecord& b) {
  return a.FromBox == b.FromBox && a.ToBox == b.ToBox && a.Shape == b.Shape &&
         a.LabelIndex == b.LabelIndex && a.Style == b.Style;
}

// Rows are compared by position, so the same rows in another order count as different. The size
// check keeps b[i] in range.
template <class T, class Same>
bool SameRows(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

}  // namespace

bool DiagramState::SameDiagram(const DiagramState& other) const {
  return SameRows(boxes, other.boxes, SameBox) && SameRows(labels, other.labels, SameLabel) &&
         SameRows(links, other.links, SameLink) && boxIndexes == other.boxIndexes &&
         Graphics == other.Graphics && Settings.SameDiagramSettings(other.Settings);
}

// Counts capacity rather than size, as that is the memory held. Moving a state keeps its buffers,
// so a stored step gives the same figure when it is removed.
std::size_t DiagramState::Bytes() const {
  std::size_t n = sizeof(*this) + boxes.capacity() * sizeof(DiagramBox) +
                  labels.capacity() * sizeof(DiagramLabel) + links.capacity() * sizeof(LinkRecord) +
                  zOrder.capacity() * sizeof(zOrder[0]) +
                  boxIndexes.capacity() * sizeof(boxIndexes[0]);
  for (const DiagramBox& b : boxes) n += b.Text.capacity();
  for (const DiagramLabel& l : labels) n += l.Text.capacity();
  return n;
}

void UndoHistory::Record(std::string name, DiagramState before) {
  for (const Step& s : redo_) bytes_ -= s.state.Bytes();
  redo_.clear();
  // Measured before the move, which would leave the vectors empty.
  bytes_ += before.Bytes();
  undo_.push_back({std::move(name), std::move(before)});
  Trim();
}

DiagramState UndoHistory::Undo(DiagramState current) {
  return Take(undo_, redo_, std::move(current));
}

// Redo puts a step back on the undo stack, so the limits are checked again; Undo only shortens
// that stack.
DiagramState UndoHistory::Redo(DiagramState current) {
  DiagramState state = Take(redo_, undo_, std::move(current));
  Trim();
  return state;
}

// from must not be empty: callers check CanUndo or CanRedo first. The step's name goes along, so a
// command keeps it in both directions.
DiagramState UndoHistory::Take(std::deque<Step>& from, std::deque<Step>& to,
                               DiagramState current) {
  Step step = std::move(from.back());
  from.pop_back();
  bytes_ -= step.state.Bytes();
  bytes_ += current.Bytes();
  to.push_back({step.name, std::move(current)});
  return std::move(step.state);
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

// Drops the oldest undo steps only, although bytes_ includes redo. With 1001 small steps, one
// goes.
void UndoHistory::Trim() {
  // The newest step always stays, however large it is.
  while (undo_.size() > 1 && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= undo_.front().state.Bytes();
    undo_.pop_front();
  }
}

}  // namespace quorvel
