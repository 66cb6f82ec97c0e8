/*
 * Keeps a count in step with the dialog's choices. Each setter stores its value and runs Recount,
 * which uses only the size of the neighbourhood the diagram returns. Apply then hands the same
 * depth, direction and cap to the diagram.
 */
#include "diagram/neighbourhood.h"

#include <algorithm>

namespace quorvel {

NeighbourhoodDialog::NeighbourhoodDialog(Diagram& diagram) : diagram_(diagram) {
  // With a label active or no valid box, box_ stays 0 for good: the title stays empty and Apply
  // returns at once.
  if (diagram_.ActiveIsBox && diagram_.ActiveBox >= 1 && diagram_.ActiveBox <= diagram_.BoxCount())
    box_ = diagram_.ActiveBox;
  if (box_ > 0) {
    const std::string& text = diagram_.Box(box_).Text;
    title_ = "Neighbourhood of " + text.substr(0, std::min<std::size_t>(text.size(), 40));
  }
  Recount();
}

void NeighbourhoodDialog::SetDepth(int depth) {
  depth_ = std::clamp(depth, kMinDepth, kMaxDepth);
  Recount();
}

void NeighbourhoodDialog::SetDirection(Neighbours direction) {
  direction_ = direction;
  Recount();
}

void NeighbourhoodDialog::SetCap(std::int32_t cap) {
  cap_ = std::clamp(cap, 1, kMaxDiagramItems);
  Recount();
}

void NeighbourhoodDialog::Recount() {
  // One more than the cap tells whether the cap holds any back.
  const std::size_t found =
      diagram_.Neighbourhood(box_, depth_, direction_, static_cast<std::size_t>(cap_) + 1).size();
  // With a cap of 100, 101 found means capped with a count of 100; exactly 100 found is not
  // capped.
  capped_ = found > static_cast<std::size_t>(cap_);
  count_ = static_cast<std::int32_t>(std::min(found, static_cast<std::size_t>(cap_)));
}

std::string NeighbourhoodDialog::CountText() const {
  if (count_ == 0) return "Adds no boxes: every instance within this depth is on the diagram.";
  std::string text = "Adds " + std::to_string(count_) + (count_ == 1 ? " box" : " boxes");
  return text + (capped_ ? " (the limit; there are more)." : ".");
}

void NeighbourhoodDialog::Apply() {
  if (box_ < 1 || box_ > diagram_.BoxCount()) return;
  // AddNeighbourhood is given no box, so the dialog's box is made active again in case another
  // item became active meanwhile.
  diagram_.ActiveBox = box_;
  diagram_.ActiveIsBox = true;
  diagram_.AddNeighbourhood(depth_, direction_, static_cast<std::size_t>(cap_), "Add Neighbourhood");
}

}  // namespace quorvel
